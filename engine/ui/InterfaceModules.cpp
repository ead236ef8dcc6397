/*
 * Checks for each subsystem before adding it, so one already installed is kept and a runtime that
 * has all three is left unchanged.
 */
#include "engine/ui/InterfaceModules.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InstallInterfaceModules(Runtime& runtime) {
    if (!runtime.GetSubsystem<AnimationSystem>()) runtime.AddSubsystem<AnimationSystem>();
    if (!runtime.GetSubsystem<TweenManager>()) runtime.AddSubsystem<TweenManager>();
    if (!runtime.GetSubsystem<UiSystem>()) runtime.AddSubsystem<UiSystem>();
}

}  // namespace engine
