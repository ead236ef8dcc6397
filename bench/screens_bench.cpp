// What the level screen costs a frame: level 1 in a window (a private Xvfb when there is no DISPLAY),
// unpaced and without vsync, once with every part of its interface shown at the same time (the level
// is won, so the finish screen comes up with its rays, title and next button; then the menu elements,
// play's pause button and kill counter, the pause panel and the tap hint are all switched on, every
// animator playing its show) and once with the interface taken away: the same frames in the same
// process, alternating. Nobody taps: the 3D pass is the same in both runs.
// Usage: screens_bench [--frames N] [--repeat K] [--look FILE (a PNG of the shown run's frame 150, then exit)]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSubsystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/Finish/Prison.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameTypes.h"
#include "tests/visual/VirtualDisplay.h"

namespace {

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void ForEach(engine::GameObject* go, const std::function<void(engine::GameObject*)>& f) {
    f(go);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->ChildCount(); ++i) ForEach(t->GetChild(i)->gameObject(), f);
}

/// Shows the whole interface (or takes it away) once the level has started up.
class Stager : public engine::Component {
public:
    bool withInterface = true;

protected:
    void Update() override {
        const int64_t frame = engine::Time::FrameCount();
        if (_done || frame < 5) return;
        if (withInterface && frame < 40) {
            // A tap starts the level and a real win follows: the finish screen comes up with its
            // title and next button.
            engine::InputSubsystem* input = engine::InputSubsystem::Current();
            if (frame == 5 && input) input->QueuePointer(engine::PointerAction::Down, {270, 400});
            if (frame == 8 && input) input->QueuePointer(engine::PointerAction::Up, {270, 400});
            if (frame == 30)
                if (game::GeneralObjects* general = game::GeneralObjects::Instance())
                    if (game::Prison* prison = general->Prison()) prison->CheckGetDamage(1e6f);
            return;
        }
        _done = true;
        engine::GameObject* root = nullptr;
        for (engine::Canvas* c : engine::Runtime::Get().FindObjectsOfType<engine::Canvas>())
            if (c->gameObject()->Name() == "Interface") root = c->gameObject();
        if (!root) {
            engine::Log::Error("screens_bench: the level has no interface");
            return;
        }
        if (!withInterface) {
            engine::Object::Destroy(root);
            return;
        }
        ForEach(root, [](engine::GameObject* go) { go->SetActive(true); });
        ForEach(root, [](engine::GameObject* go) {
            for (engine::Animator* a : go->GetComponents<engine::Animator>()) {
                a->SetEnabled(true);
                a->SetSpeed(1);
                if (a->HasParameter("Show")) a->SetTrigger("Show");
            }
        });
    }

private:
    bool _done = false;
};

struct Run {
    std::vector<double> work, render, present;
    int width = 0, height = 0;
};

bool RunLevel(engine::ContentLibrary& library, int scene, bool withInterface, int64_t frames, Run& into,
              const std::string& look = "") {
    engine::Random::InitState(1);
    engine::RunOptions options;
    options.frames = frames;
    if (!look.empty()) {
        options.screenshotPath = look;
        options.screenshotFrame = 150;
    }
    engine::Runtime runtime;
    runtime.SetSceneLoader(library.Loader());
    engine::InstallSubsystems(runtime, options);
    if (!runtime.LoadSceneNow(scene)) return false;
    engine::GameObject* host = engine::GameObject::Create("Stager");
    engine::GameObject::DontDestroyOnLoad(host);
    host->AddComponent<Stager>()->withInterface = withInterface;
    engine::WindowLoopSettings unpaced;
    unpaced.vsync = false;
    unpaced.paceFrames = false;
    engine::WindowLoopReport report;
    if (engine::RunWindowLoop(runtime, options, unpaced, &report) != 0) return false;
    // The first frames build GL objects, shaders and the interface's glyphs: start-up, not play.
    const size_t skip = std::min<size_t>(60, report.frameWorkMs.size());
    into.work.insert(into.work.end(), report.frameWorkMs.begin() + static_cast<long>(skip), report.frameWorkMs.end());
    const size_t skipR = std::min<size_t>(60, report.renderMs.size());
    into.render.insert(into.render.end(), report.renderMs.begin() + static_cast<long>(skipR), report.renderMs.end());
    const size_t skipP = std::min<size_t>(60, report.presentMs.size());
    into.present.insert(into.present.end(), report.presentMs.begin() + static_cast<long>(skipP),
                        report.presentMs.end());
    into.width = report.drawableWidth;
    into.height = report.drawableHeight;
    return true;
}

/// The same level headless: the interface's own work a frame (animators, tweens, layout, pointer)
/// without any drawing.
std::vector<double> RunHeadless(engine::ContentLibrary& library, int scene, bool withInterface, int64_t frames) {
    engine::Random::InitState(1);
    engine::RunOptions options;
    options.headless = true;
    engine::Runtime runtime;
    runtime.SetSceneLoader(library.Loader());
    engine::InstallSubsystems(runtime, options);
    std::vector<double> ms;
    if (!runtime.LoadSceneNow(scene)) return ms;
    engine::GameObject* host = engine::GameObject::Create("Stager");
    engine::GameObject::DontDestroyOnLoad(host);
    host->AddComponent<Stager>()->withInterface = withInterface;
    for (int64_t i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        runtime.Tick(1.0f / 60.0f);
        if (i >= 60) ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    int64_t frames = 660;
    int repeat = 3;
    std::string look;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (hasValue && !std::strcmp(argv[i], "--frames"))
            frames = std::max(120, std::atoi(argv[++i]));
        else if (hasValue && !std::strcmp(argv[i], "--repeat"))
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (hasValue && !std::strcmp(argv[i], "--look"))
            look = argv[++i];
        else {
            std::fprintf(stderr, "screens_bench: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    engine::Log::SetConsoleEnabled(false);
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    engine::ContentLibrary library(std::filesystem::path(RAGLINE_SOURCE_DIR) / "content");
    engine::ContentLibrary::SetCurrent(&library);
    if (!library.LoadBuild()) {
        std::fprintf(stderr, "screens_bench: the build can't be read\n");
        return 1;
    }
    int level = -1;
    for (size_t i = 0; i < library.Scenes().size(); ++i)
        if (library.Scenes()[i].name == "Level1") level = static_cast<int>(i);
    if (level < 0) {
        std::fprintf(stderr, "screens_bench: no scene named Level1\n");
        return 1;
    }
    VirtualDisplay display;  // only used when there is no DISPLAY
    if (!std::getenv("DISPLAY") && !display.Running()) {
        std::fprintf(stderr, "screens_bench: no display and no Xvfb\n");
        return 1;
    }
    Run shown, bare;
    if (!look.empty()) return RunLevel(library, level, true, frames, shown, look) ? 0 : 1;
    std::vector<double> headShown, headBare;
    for (int r = 0; r < repeat; ++r) {
        const std::vector<double> a = RunHeadless(library, level, true, frames);
        const std::vector<double> b = RunHeadless(library, level, false, frames);
        headShown.insert(headShown.end(), a.begin(), a.end());
        headBare.insert(headBare.end(), b.begin(), b.end());
    }
    for (int r = 0; r < repeat; ++r) {
        // Alternating, so a change of load on the machine falls on both alike.
        if (!RunLevel(library, level, true, frames, shown) || !RunLevel(library, level, false, frames, bare)) {
            std::fprintf(stderr, "screens_bench: the window loop failed\n");
            return 1;
        }
    }
    const double sw = Percentile(shown.work, 0.5), bw = Percentile(bare.work, 0.5);
    const double sr = Percentile(shown.render, 0.5), br = Percentile(bare.render, 0.5);
    std::printf("screens_bench: level 1 at %dx%d, %zu frames each, %d runs alternating\n", shown.width, shown.height,
                shown.work.size(), repeat);
    std::printf("  frame work, median / p99     every panel shown %.1f / %.1f ms, no interface %.1f / %.1f ms\n",
                sw, Percentile(shown.work, 0.99), bw, Percentile(bare.work, 0.99));
    std::printf("  drawing (Render hooks)       every panel shown %.1f ms, no interface %.1f ms\n", sr, br);
    std::printf("  buffer swap (rasterizing)    every panel shown %.1f ms, no interface %.1f ms\n",
                Percentile(shown.present, 0.5), Percentile(bare.present, 0.5));
    const double hs = Percentile(headShown, 0.5), hb = Percentile(headBare, 0.5);
    std::printf("  headless tick, median        every panel shown %.2f ms, no interface %.2f ms (ratio %.2f)\n", hs,
                hb, hb > 0 ? hs / hb : 0.0);
    std::printf("  ratio shown / none           frame work %.2f, drawing %.2f\n", bw > 0 ? sw / bw : 0.0,
                br > 0 ? sr / br : 0.0);
    return 0;
}
