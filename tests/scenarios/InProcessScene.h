#pragma once
// A build's first scene run in the test's own process, loaded and stepped the way `ragline --headless`
// runs it, so that what the event log can't show (bodies, graph flags, pools) can be watched.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "game/GameTypes.h"
#include "game/Inputs/GameplayLinks.h"

namespace scenario {

class InProcessScene {
public:
    /// Loads scene 0 of the build in the `content` folder; `script` (if given) is its input script.
    explicit InProcessScene(const std::filesystem::path& content, const std::filesystem::path& script = {})
        : _library(content) {
        engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
        if (!registry.Find("StrongEnemy")) {
            engine::RegisterEngineTypes(registry);
            game::RegisterGameTypes(registry);
        }
        game::GameplayLinks::Reset();
        engine::ContentLibrary::SetCurrent(&_library);
        EXPECT_TRUE(_library.LoadBuild());
        engine::Random::InitState(1);
        _runtime = std::make_unique<engine::Runtime>();
        _runtime->SetSceneLoader(_library.Loader());
        engine::RunOptions options;
        options.headless = true;
        options.inputScript = script.string();
        engine::InstallSubsystems(*_runtime, options);
        EXPECT_TRUE(_runtime->LoadSceneNow(0));
    }
    ~InProcessScene() {
        _runtime.reset();
        engine::ContentLibrary::SetCurrent(nullptr);
        game::GameplayLinks::Reset();
    }
    InProcessScene(const InProcessScene&) = delete;
    InProcessScene& operator=(const InProcessScene&) = delete;

    /// One frame at the game's 60 a second.
    void Frame() { _runtime->Tick(1.0f / 60.0f); }
    /// The running runtime.
    engine::Runtime& Runtime() { return *_runtime; }

private:
    engine::ContentLibrary _library;
    std::unique_ptr<engine::Runtime> _runtime;
};

}  // namespace scenario
