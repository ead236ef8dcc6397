// The mixer's cost per frame: 32 sounds playing at once (every effect channel busy), against none,
// as a share of a 1/60 s frame. The mixer runs on the disk driver in lock-step with the frames, so
// one iteration is exactly the mixing of its frames; the WAV output goes to /dev/null.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kFrames = 540;  // 9 s of play per iteration
constexpr double kFrameSeconds = 1.0 / 60.0;

struct Rig {
    fs::path dir;
    std::unique_ptr<ContentLibrary> library;
    std::unique_ptr<Runtime> runtime;
    AudioSystem* audio = nullptr;

    Rig() {
        RegisterEngineTypes(TypeRegistry::Instance());
        dir = fs::temp_directory_path() / ("ragline_audio_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir / "content/sounds/effects");
        fs::create_directories(dir / "data");
        DataFolder::Set(dir / "data");
        // 8.9 s of a filtered square and noise: a busy voice that outlasts none of the iterations.
        // Quiet, so 32 fit under full scale; no pitch spread, so it is rendered once.
        std::ofstream(dir / "content/sounds/effects/Long.json") << R"({"asset": "SoundEffect", "fields": {
            "volume": 0.03, "pitchVariation": 0, "voiceLimit": 32, "minimumGap": 0,
            "voices": [{"wave": "Square", "frequency": 220, "attack": 0.01, "hold": 8.8, "decay": 0.09,
                        "lowPass": 3000},
                       {"wave": "Noise", "frequency": 0, "attack": 0.01, "hold": 8.8, "decay": 0.09, "level": 0.3}]}})";
        library = std::make_unique<ContentLibrary>(dir / "content");
        ContentLibrary::SetCurrent(library.get());
        runtime = std::make_unique<Runtime>();
        AudioSystem::Options options;
        options.headless = true;
        options.audioOut = "/dev/null";
        audio = &runtime->AddSubsystem<AudioSystem>(options);
    }
    ~Rig() {
        runtime.reset();
        ContentLibrary::SetCurrent(nullptr);
        DataFolder::UseDefault();
        fs::remove_all(dir);
    }
    /// Starts `sounds` plays, runs the frames and waits for the mixer; seconds of wall time.
    double Run(int sounds) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < sounds; ++i)
            if (!audio->Play("Long")) Log::Error("play {} of {} refused", i, sounds);
        for (int f = 0; f < kFrames; ++f)
            runtime->Tick(static_cast<float>(kFrameSeconds));
        audio->WaitForMixer();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_MixerFrame(benchmark::State& state) {
    const int sounds = static_cast<int>(state.range(0));
    Rig rig;
    if (!rig.audio->IsOpen()) {
        state.SkipWithError("the mixer did not start");
        return;
    }
    rig.Run(sounds);  // renders the sound once, outside the timing
    double total = 0;
    int iterations = 0;
    for (auto _ : state) {
        const double seconds = rig.Run(sounds);
        state.SetIterationTime(seconds);
        total += seconds;
        ++iterations;
    }
    const double perFrame = total / (static_cast<double>(iterations) * kFrames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["frame_share_pct"] = perFrame / kFrameSeconds * 100.0;
}
BENCHMARK(BM_MixerFrame)->Arg(0)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
