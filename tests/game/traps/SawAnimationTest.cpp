// The animated saw's state hooks: busy while its state plays; leaving frees it and stops the animator.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameTypes.h"
#include "game/Traps/SawAnimationStateBehaviour.h"

namespace traptest {
namespace {

// Calls the saw behaviour's enter and exit hooks directly on an animator instead of playing the
// state, then reads the IsFree flag and the speed back from that same animator. The second test
// registers the game types and checks that the behaviour can then be created from its name alone.
TEST(SawAnimationState, EnteringMarksTheSawBusyLeavingFreesItAndStopsTheAnimator) {
    engine::Runtime rt;
    rt.CreateScene("saw");
    auto* go = engine::GameObject::Create("Saw");
    auto asset = std::make_shared<engine::AnimatorController>();
    asset->AddParameter("IsFree", engine::AnimatorParameterType::Bool);
    asset->AddLayer("Base Layer").AddState("Cut");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(asset);
    // IsFree starts true and the speed at 1.5 so that each change shows: entering has to flip the
    // flag and keep 1.5, leaving has to bring the speed to 0.
    animator->SetBool("IsFree", true);
    animator->SetSpeed(1.5f);

    game::SawAnimationStateBehaviour saw;
    saw.OnStateEnter(*animator, {}, 0);
    EXPECT_FALSE(animator->GetBool("IsFree"));
    EXPECT_FLOAT_EQ(animator->Speed(), 1.5f) << "entering leaves the speed alone";
    saw.OnStateExit(*animator, {}, 0);
    EXPECT_TRUE(animator->GetBool("IsFree"));
    EXPECT_FLOAT_EQ(animator->Speed(), 0);
}

TEST(SawAnimationState, IsRegisteredUnderItsContentName) {
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    EXPECT_NE(engine::StateMachineBehaviour::Create("SawAnimationStateBehaviour"), nullptr);
}

}  // namespace
}  // namespace traptest
