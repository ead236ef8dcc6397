#pragma once
// The set-up the whole-game benchmarks share: a runtime with the engine's subsystems and the bot,
// in one scene of the build.
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "game/Bot/AutoplayBot.h"

namespace bench {

/// Loads build scene `scene` into `runtime` with the bot playing; false when the scene does not load.
inline bool StartBotScene(engine::Runtime& runtime, engine::ContentLibrary& library,
                          const engine::RunOptions& options, int scene) {
    runtime.SetSceneLoader(library.Loader());
    engine::InstallSubsystems(runtime, options);
    game::AutoplayBot::Install(runtime);
    return runtime.LoadSceneNow(scene);
}

}  // namespace bench
