// The game killed (SIGKILL) at random moments while it plays the career and saves, then started again
// on the same data folder: every file it finds must load, and the level counter never goes back.
// The suite kills a few times; `scripts/killtest N` runs the same loop N times
// (RAGLINE_KILLS, RAGLINE_KILL_SEED).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/EngineTypes.h"
#include "engine/content/JsonCodec.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/NotificationService.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "game/Daily/DailyBonusData.h"
#include "game/GameTypes.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Quests/QuestData.h"
#include "game/Save/SavePaths.h"

namespace {

namespace fs = std::filesystem;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Empty is how the game writes an absent record; anything else must decode as the record.
template <class T>
std::string RecordFault(const fs::path& file) {
    const std::string text = ReadText(file);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "";
    T record;
    std::vector<engine::ContentError> errors;
    if (engine::FromJsonText(text, record, {}, &errors)) return "";
    return errors.empty() ? "not a record" : errors.front().ToString();
}

/// The reminders as the game starts them, from a copy (a damaged file would be moved aside).
std::string NotificationsFault(const fs::path& file) {
    const fs::path copy = file.parent_path().parent_path() / "notifications-check";
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy_file(file, copy / file.filename());
    engine::LogCapture quiet;
    engine::DataFolder::Set(copy);
    engine::FileNotificationService service;
    service.Initialize({});
    (void)service.Scheduled();
    const bool damaged = fs::exists(copy / (file.filename().string() + ".damaged"));
    engine::DataFolder::UseDefault();
    fs::remove_all(copy);
    return damaged ? "the reminders can't be read" : "";
}

/// Analytics is appended a whole line at a time: every line is one event.
std::string AnalyticsFault(const fs::path& file) {
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object() || !e.contains("event")) return "line " + std::to_string(number) + " is not an event";
    }
    return "";
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        _dir = fs::temp_directory_path() / ("ragline_kill_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(_dir);
    }

    /// Starts the career on the data folder; returns the child's id.
    pid_t Start(int round) const {
        const std::string events = (_dir / ("events" + std::to_string(round) + ".jsonl")).string();
        const std::string data = (_dir / "data").string();
        const pid_t child = ::fork();
        if (child == 0) {
            // Quiet: the game's own log is not what this test reads.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            // A game day: a headless run outpaces the clock by hundreds of times, and a quarter of an
            // hour of game time ended by itself before some kills on a quiet machine.
            ::execl(RAGLINE_BINARY, RAGLINE_BINARY, "--headless", "--autoplay", "--seconds", "86400", "--data-dir",
                    data.c_str(), "--events", events.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return child;
    }

    /// Every fault among the files of the data folder, one line each.
    std::vector<std::string> Faults() const {
        using Check = std::function<std::string(const fs::path&)>;
        const std::map<std::string, Check> checks = {
            {"Progress.json", RecordFault<game::ProgressObserver>},
            {"Quest Data.json", RecordFault<game::Quests::QuestData>},
            {"Daily Bonus.json", RecordFault<game::DailyBonusData>},
            {"Save Paths.json", RecordFault<game::SavePaths>},
            {engine::FileNotificationService::FileName, NotificationsFault},
            {engine::Analytics::FileName, AnalyticsFault},
            {engine::StoredSettings::FileName,
             [](const fs::path& p) -> std::string {
                 engine::LogCapture quiet;
                 engine::StoredSettings settings(p);
                 return settings.LoadedDamagedFile() ? "the stored settings are damaged" : "";
             }},
        };
        std::vector<std::string> faults;
        for (const auto& e : fs::directory_iterator(_dir / "data")) {
            const std::string name = e.path().filename().string();
            // An interrupted write's temporary is replaced by the next write of that file.
            if (e.path().extension() == ".tmp") continue;
            auto check = checks.find(name);
            if (check == checks.end()) {
                faults.push_back(name + ": a file the game does not write (a damaged file kept aside?)");
                continue;
            }
            if (std::string f = check->second(e.path()); !f.empty()) faults.push_back(name + ": " + f);
        }
        return faults;
    }

    /// The stored level (1 when none is stored yet).
    int StoredLevel() const {
        const fs::path p = _dir / "data" / engine::StoredSettings::FileName;
        if (!fs::exists(p)) return 1;
        engine::LogCapture quiet;
        engine::StoredSettings settings(p);
        return settings.GetInt("CurrentLevel", 1);
    }

    /// The first level the run with this number loaded (0 when it loaded none before the kill).
    int FirstLevelLoaded(int round) const {
        std::ifstream in(_dir / ("events" + std::to_string(round) + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_object() && e.value("event", "") == "LevelLoad") return e.value("level", 0);
        }
        return 0;
    }

    fs::path _dir;
};

TEST_F(KillTest, KilledAtRandomMomentsEveryFileLoadsAndTheLevelNeverGoesBack) {
    const int kills = EnvInt("RAGLINE_KILLS", 6);
    std::mt19937 random(static_cast<unsigned>(EnvInt("RAGLINE_KILL_SEED", 19)));
    // From a tenth of a second (still starting) to a few seconds (levels won and saved).
    std::uniform_int_distribution<int> waitMs(100, 3000);
    int level = 1, highest = 1;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        const pid_t child = Start(round);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself (exit " << WEXITSTATUS(status) << ")";

        for (const std::string& f : Faults())
            ADD_FAILURE() << f;
        const int first = FirstLevelLoaded(round);
        if (first != 0) EXPECT_EQ(first, level) << "the run went on at the stored level";
        const int stored = StoredLevel();
        EXPECT_GE(stored, level) << "the level counter went back";
        level = stored;
        highest = std::max(highest, stored);
        if (HasFailure()) return;
    }
    RecordProperty("highest_level", highest);
    std::printf("kill test: %d kills, stored level reached %d\n", kills, highest);
}

}  // namespace
