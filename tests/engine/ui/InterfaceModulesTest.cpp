// A runtime built by hand gets the animation, tween and interface subsystems together, whichever of
// them is asked for first, and one of each however often they are asked for.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/InterfaceModules.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

TEST(InterfaceModules, AnyOneAskedForBringsTheOtherTwoOnce) {
    const std::vector<std::pair<const char*, std::function<void*()>>> first = {
        {"the animation system", [] { return static_cast<void*>(&AnimationSystem::Get()); }},
        {"the tween manager", [] { return static_cast<void*>(&TweenManager::Get()); }},
        {"the interface system", [] { return static_cast<void*>(&UiSystem::Get()); }},
    };
    for (const auto& [what, get] : first) {
        SCOPED_TRACE(what);
        Runtime rt;
        ASSERT_EQ(rt.GetSubsystem<AnimationSystem>(), nullptr);
        void* asked = get();
        AnimationSystem* animation = rt.GetSubsystem<AnimationSystem>();
        TweenManager* tweens = rt.GetSubsystem<TweenManager>();
        UiSystem* ui = rt.GetSubsystem<UiSystem>();
        ASSERT_NE(animation, nullptr);
        ASSERT_NE(tweens, nullptr);
        ASSERT_NE(ui, nullptr);
        EXPECT_TRUE(asked == animation || asked == tweens || asked == ui);
        InstallInterfaceModules(rt);  // nothing is added twice
        EXPECT_EQ(&AnimationSystem::Get(), animation);
        EXPECT_EQ(&TweenManager::Get(), tweens);
        EXPECT_EQ(&UiSystem::Get(), ui);
    }
}

}  // namespace
