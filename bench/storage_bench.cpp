// Cost of a safe save: serialise a ~10 KB reflected record and write it atomically (temporary file,
// fsync, rename), against a bare std::ofstream write of the same bytes, measured side by side.
// The folder is $RAGLINE_BENCH_DIR when set, else a fresh folder under the system temp folder; the
// ratio depends on how expensive fsync is there.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/content/JsonCodec.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "game/GameTypes.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Save/SerializableDictionary.h"

namespace {

// Times the steps of a save one by one so that their costs can be told apart: encoding alone,
// writing alone, both together, and the game's own save. The timed functions draw on the same
// generated record and write under one shared folder. The reporter keeps one time per function as
// results arrive, and main prints the ratios once the last run is over, then removes the folder if
// no environment variable named one.
enum class Skin {
    DefaultHero,
    Skin1,
    Skin2,
    Skin3,
    Skin4,
    Skin5,
    Skin6,
    Skin7,
    Skin8,
    Skin9,
    Skin10,
    Skin11,
    Skin12
};

// Stays an aggregate so that MakeRecord can build entries from a braced pair.
struct Pending {
    int Type = 0;
    int Count = 0;
    static void Reflect(engine::TypeBuilder<Pending>& t) {
        t.Field("Type", &Pending::Type).Field("Count", &Pending::Count);
    }
};

// Shaped like the progress record, with enough collected pick-ups per level to weigh about 10 KB.
struct ProgressLike {
    game::SerializableDictionary<Skin, int> SkinsInfo;
    game::SerializableDictionary<int, std::string> LevelsInfo;
    game::SerializableDictionary<int, Pending> NotAddedInfo;
    int LastChoosenSkin = 0;
    bool Vibrate = true;
    int _keysCount = 0;
    int _banknoteCount = 0;
    static void Reflect(engine::TypeBuilder<ProgressLike>& t) {
        t.Field("SkinsInfo", &ProgressLike::SkinsInfo)
            .Field("LevelsInfo", &ProgressLike::LevelsInfo)
            .Field("NotAddedInfo", &ProgressLike::NotAddedInfo)
            .Field("LastChoosenSkin", &ProgressLike::LastChoosenSkin)
            .Field("Vibrate", &ProgressLike::Vibrate)
            .Field("_keysCount", &ProgressLike::_keysCount)
            .Field("_banknoteCount", &ProgressLike::_banknoteCount);
    }
};

// Fixed contents, with nothing random or read from disk, so every benchmark that calls this
// encodes the same text.
ProgressLike MakeRecord() {
    ProgressLike r;
    // 12 is the value of the last enumerator, Skin12; the bound has to follow the enum if it
    // changes.
    for (int s = 0; s <= 12; ++s)
        r.SkinsInfo.Add(static_cast<Skin>(s), s * 3);
    // The remainder is a single digit, so each value is five characters long: level 10 gives
    // "3,3,5".
    for (int level = 1; level <= 300; ++level)
        r.LevelsInfo.Add(level, std::to_string(level % 7) + ",3,5");
    // Types cycle through 0, 1 and 2 while counts grow by 40: slot 5 holds type 2 and count 200.
    for (int slot = 0; slot < 20; ++slot)
        r.NotAddedInfo.Add(slot, {slot % 3, slot * 40});
    r._keysCount = 2;
    r._banknoteCount = 1230;
    return r;
}

// The static is filled on the first call and kept, so all callers, main's clean-up included, get
// the same path.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        if (const char* dir = std::getenv("RAGLINE_BENCH_DIR"); dir && *dir) {
            std::filesystem::create_directories(dir);
            return std::filesystem::path(dir);
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ragline-storage-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
        // only after this call. Without a folder there is nothing to measure, hence the abort.
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The record is built before the loop, so only encoding and writing are timed.
void AtomicSave(benchmark::State& state) {
    const ProgressLike record = MakeRecord();
    const auto path = Folder() / "Progress.json";
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = engine::ToJsonText(record);
        bytes = text.size();
        if (!engine::AtomicWrite(path, text)) state.SkipWithError("atomic write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The text is encoded once up front, which leaves the write as the only timed work.
void AtomicWriteOnly(benchmark::State& state) {
    const std::string text = engine::ToJsonText(MakeRecord());
    const auto path = Folder() / "Progress-bytes.json";
    for (auto _ : state)
        if (!engine::AtomicWrite(path, text)) state.SkipWithError("atomic write failed");
    state.counters["bytes"] = static_cast<double>(text.size());
}

void SerialiseOnly(benchmark::State& state) {
    const ProgressLike record = MakeRecord();
    // Keeps the compiler from dropping an encoding whose result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(engine::ToJsonText(record));
}

void BareOfstream(benchmark::State& state) {
    const std::string text = engine::ToJsonText(MakeRecord());
    const auto path = Folder() / "Progress-plain.json";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the stream's buffer, so the check below also sees errors from that last
        // write, and the flush counts in the time.
        out.close();
        if (!out) state.SkipWithError("ofstream write failed");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

// The game's own progress save (ProgressObserver::Save: settings copied in, the record encoded and
// written atomically, the save logged), with the same amount of collected pick-ups.
void ProgressSave(benchmark::State& state) {
    // The library may call a benchmark function several times while it settles on an iteration
    // count; the static makes registration happen once.
    static bool registered = [] {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        return true;
    }();
    (void)registered;
    engine::DataFolder::Set(Folder());
    game::ProgressObserver::Release();
    game::ProgressObserver::Save();  // a new progress
    game::ProgressObserver& p = *game::ProgressObserver::Instance();
    // The same level keys and strings as in MakeRecord, to keep the ratio to AtomicSave
    // comparable.
    for (int level = 1; level <= 300; ++level) p.LevelsInfo.Add(level, std::to_string(level % 7) + ",3,5");
    for (int slot = 0; slot < 20; ++slot) p.NotAddedInfo.Add(slot, {game::NotAddedType::Money, slot * 40});
    for (auto _ : state) game::ProgressObserver::Save();
    game::ProgressObserver::Release();
}

// All five share one unit because the reporter divides their adjusted times, which are expressed
// in that unit, directly by each other. The function names are also the keys PrintRatios looks up.
BENCHMARK(AtomicSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgressSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(AtomicWriteOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(SerialiseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareOfstream)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the ratios of the runs above.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With --benchmark_repetitions the median stands for the run; else the single run.
        for (const Run& r : runs) {
            // A failed run leaves no entry, so its time never enters a ratio.
            if (r.error_occurred) continue;
            const std::string& name = r.run_name.function_name;
            // Other aggregates, such as mean and deviation, match neither branch. Repeated
            // iteration runs overwrite each other, so the last one stays.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                _median[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration)
                _perIteration[name] = r.GetAdjustedRealTime();
        }
        // The base class prints the table; without this call only the ratios would appear.
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        // The median wins over a single run. A benchmark that was filtered out or failed yields 0,
        // so its ratio prints as 0.00.
        auto get = [&](const char* n) {
            if (auto m = _median.find(n); m != _median.end()) return m->second;
            auto it = _perIteration.find(n);
            return it == _perIteration.end() ? 0.0 : it->second;
        };
        const double plain = get("BareOfstream");
        // Every ratio but one divides by this time, so without it nothing is printed. With 50 for
        // the plain write and 200 for AtomicSave, the first ratio is 4.00.
        if (plain <= 0) return;
        std::printf("folder: %s\n", Folder().c_str());
        std::printf("ratio AtomicSave / BareOfstream      = %.2f\n", get("AtomicSave") / plain);
        if (const double atomic = get("AtomicSave"); atomic > 0)
            std::printf("ratio ProgressSave / AtomicSave      = %.2f\n", get("ProgressSave") / atomic);
        std::printf("ratio AtomicWriteOnly / BareOfstream = %.2f\n", get("AtomicWriteOnly") / plain);
        std::printf("ratio SerialiseOnly / BareOfstream   = %.2f\n", get("SerialiseOnly") / plain);
    }

private:
    std::map<std::string, double> _perIteration;
    std::map<std::string, double> _median;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows; whatever remains is reported and ends
    // the program before any folder is made.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    // A folder named by the user is kept, along with the files written there.
    if (!std::getenv("RAGLINE_BENCH_DIR")) {
        std::error_code ec;
        // The error code overload does not throw on a file system error, so a failed removal does
        // not change the exit status.
        std::filesystem::remove_all(Folder(), ec);
    }
    return 0;
}
