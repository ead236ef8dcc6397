// Health bars: the fill step, the green and red follows, the hero bar's show/hide rules.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Image.h"
#include "game/HitSystem/HPBarHideBehaviour.h"
#include "game/HitSystem/HPBarShowBehaviour.h"
#include "game/HitSystem/UnitHPBar.h"
#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

class FillStep : public UnitTest {};

// MoveRaw moves the fill by a share of the remaining distance, with the share held between 0 and
// 1, and returns whether the bar has arrived. Going from 1 to 0.2 by 0.5 covers half of 0.8 and
// ends at 0.6, not arrived.
TEST_F(FillStep, MovesByTheClampedFractionAndArrivesWithinATenthOfAPercent) {
    struct Case {
        float fill, target, t;
        float after;
        bool arrived;
    };
    // The last three cases mark the edges. A gap of 0.0009 counts as arrived even with no
    // movement. Targets of -1 and 1.5 lie outside the image's range, so the fill stops at 0 or 1
    // and never reaches them.
    const Case cases[] = {
        {0.5f, 1, 1, 1, true},          {0.5f, 1, 3, 1, true},         {0.5f, 1, 0, 0.5f, false},
        {0.5f, 1, -2, 0.5f, false},     {0.5f, 1, 0.5f, 0.75f, false}, {1, 0.2f, 0.5f, 0.6f, false},
        {0.5f, 0.5009f, 0, 0.5f, true}, {0.5f, -1, 1, 0, false},       {0.5f, 1.5f, 1, 1, false},
    };
    auto* image = engine::GameObject::Create("Green")->AddComponent<engine::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << " -> " << c.target << " by " << c.t);
        image->SetFillAmount(c.fill);
        EXPECT_EQ(game::HPBar::MoveRaw(image, c.target, c.t), c.arrived);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.after);
    }
    // Without an image there is nothing to move, and the step reports arrival.
    EXPECT_TRUE(game::HPBar::MoveRaw(nullptr, 0.3f, 0.5f));
}

class Bars : public UnitTest {
protected:
    // Builds either kind of bar for a unit and leaves its two images in `green` and `red`; a
    // second call in one test would replace them.
    template <class B>
    B* MakeBar(game::Unit* unit, bool withAnimator = false) {
        auto* go = engine::GameObject::Create("Bar");
        B* bar = nullptr;
        {
            // The batch holds back waking until the scope closes, so the bar wakes with its
            // images, speeds and delay set. Init follows after that.
            engine::Runtime::AwakeBatch batch;
            if (withAnimator) {
                auto asset = std::make_shared<engine::AnimatorController>();
                // The bar made with an animator gets a minimal controller: the Hidden flag, the
                // Show trigger and one state, without any transitions.
                asset->AddParameter("Hidden", engine::AnimatorParameterType::Bool);
                asset->AddParameter("Show", engine::AnimatorParameterType::Trigger);
                asset->AddLayer("Base Layer").AddState("Hide");
                go->AddComponent<engine::Animator>()->SetController(asset);
            }
            bar = go->AddComponent<B>();
            green = engine::GameObject::Create("Green")->AddComponent<engine::Image>();
            red = engine::GameObject::Create("Red")->AddComponent<engine::Image>();
            SetField(static_cast<engine::Component*>(bar), "_greenRaw", engine::Ref<engine::Image>(green));
            SetField(static_cast<engine::Component*>(bar), "_redRaw", engine::Ref<engine::Image>(red));
            SetField(static_cast<engine::Component*>(bar), "_greenRawSpeed", 20.0f);
            SetField(static_cast<engine::Component*>(bar), "_redRawSpeed", 20.0f);
            SetField(static_cast<engine::Component*>(bar), "_redRawDelay", 0.5f);
        }
        bar->Init(unit);
        return bar;
    }
    engine::Image* green = nullptr;
    engine::Image* red = nullptr;
};

// A blow of 4 on a health of 10 leaves 6, so both fills must settle at 0.6, green at once and red
// after its delay of 0.5 seconds.
TEST_F(Bars, GreenFollowsTheHealthAndRedTrailsAfterItsDelay) {
    Built b = MakeEnemy({0, 5, 0}, {.maxHealth = 10, .hitDelay = 0});
    auto* bar = MakeBar<game::HPBar>(enemy);
    Step();
    auto* striker = MakeStriker("Fist", {1, 5, 0}, game::UnitLayers::HeroBones);
    enemy->Hit(BlowOn(b.Named("Spine"), striker, 4));
    EXPECT_FLOAT_EQ(bar->CurrentHealth(), 6);
    // After 0.4 seconds green has arrived, while red is still inside its delay and keeps the full
    // value.
    Wait(0.4f);
    EXPECT_NEAR(green->FillAmount(), 0.6f, 0.002f);
    EXPECT_FLOAT_EQ(red->FillAmount(), 1) << "red waits";
    Wait(1);
    EXPECT_NEAR(red->FillAmount(), 0.6f, 0.002f);
    Step();
    bar->SetHealth(-5);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(bar->CurrentHealth(), 0) << "clamped";
    EXPECT_NEAR(green->FillAmount(), 0, 0.002f);
}

TEST_F(Bars, GoesWithItsUnitAndFollowsIt) {
    Built b = MakeEnemy({3, 5, 0});
    auto* bar = MakeBar<game::HPBar>(enemy);
    // The reference turns false once its object is destroyed, so the bar's end can be checked
    // without touching a dead pointer.
    engine::Ref<game::HPBar> live(bar);
    Step();
    EXPECT_EQ(bar->transform()->Position(), b.root->transform()->Position());
    enemy->Kill();
    Step();
    EXPECT_FALSE(live);
}

TEST_F(Bars, AHeroBarHealedWhileHiddenShowsTheHealedValueOnTheNextDamage) {
    MakeHero({0, 5, 0}, 10);
    SetField(static_cast<engine::Component*>(hero), "_hillDelay", 1000.0f);  // the test does the healing
    auto* bar = MakeBar<game::UnitHPBar>(hero, true);
    SetField(static_cast<engine::Component*>(bar), "_hideDelay", 0.5f);
    auto* animator = bar->GetComponent<engine::Animator>();
    Step();
    // The blow has no collider and no bone and goes straight to the hero, taking the health from
    // 10 to 6.
    hero->Hit(game::HitData({0, 0, 0}, {0, 0, 0}, nullptr, 4, nullptr));
    // 1.5 seconds cover the red delay of 0.5 and leave a second for red to catch up, so both bars
    // start the hidden part at 0.6.
    Wait(1.5f);
    ASSERT_NEAR(green->FillAmount(), 0.6f, 0.002f);
    ASSERT_NEAR(red->FillAmount(), 0.6f, 0.002f);

    animator->SetBool("Hidden", true);  // the hide state played out after the rebind
    bar->SetHealth(9);  // a heal while hidden moves nothing
    Wait(0.5f);
    EXPECT_NEAR(green->FillAmount(), 0.6f, 0.002f);
    EXPECT_FLOAT_EQ(bar->CurrentHealth(), 9);

    // The drop from 9 to 8 has to be seen as a loss of 1. Both bars first jump from 0.6 to 0.9,
    // then green moves down to 0.8; without the jump the bar would appear to rise on damage.
    bar->SetHealth(8);
    EXPECT_FLOAT_EQ(green->FillAmount(), 0.9f) << "snapped to the healed value first";
    EXPECT_FLOAT_EQ(red->FillAmount(), 0.9f);
    Wait(0.4f);
    EXPECT_NEAR(green->FillAmount(), 0.8f, 0.002f);
}

TEST_F(Bars, TheHeroBarFollowsItsTargetUpright) {
    MakeHero({0, 5, 0}, 10);
    auto* bar = MakeBar<game::UnitHPBar>(hero, true);
    auto* target = engine::GameObject::Create("Head")->transform();
    target->SetPosition({2, 8, 0});
    SetField(static_cast<engine::Component*>(bar), "_parent",
             engine::Ref<engine::Transform>(bar->transform()));
    bar->SetTargetTransform(target);
    // The tilt of 45 degrees gives the bar something to correct; after one step it must be at the
    // target with no rotation left.
    bar->transform()->SetEulerAngles({0, 0, 45});
    Step();
    EXPECT_EQ(bar->transform()->Position(), engine::Vector3(2, 8, 0));
    EXPECT_NEAR(glm::angle(bar->transform()->Rotation()), 0, 1e-4f);
}

// This test drives the state behaviours directly, without a unit or a played animation, so it sets
// up its own runtime and animator.
TEST(HPBarStates, HiddenOncePlayedOutAtTheGamesTimeScale) {
    engine::Runtime rt;
    rt.CreateScene("bar");
    auto* go = engine::GameObject::Create("Bar");
    auto asset = std::make_shared<engine::AnimatorController>();
    asset->AddParameter("Hidden", engine::AnimatorParameterType::Bool);
    asset->AddLayer("Base Layer").AddState("Idle");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(asset);
    struct Case {
        float timeScale, normalizedTime;
        bool hidden;
    };
    // A state of length 1 and speed 1 counts as played out past 1 / time scale.
    for (const Case& c : {Case{1, 0.9f, false}, Case{1, 1.1f, true}, Case{0.5f, 1.5f, false},
                          Case{0.5f, 2.1f, true}, Case{0, 100, false}}) {
        SCOPED_TRACE(testing::Message() << c.timeScale << " " << c.normalizedTime);
        engine::Time::SetTimeScale(c.timeScale);
        // The flag lives on the shared animator, so each case resets it; the behaviour itself is
        // new every time.
        animator->SetBool("Hidden", false);
        game::HPBarHideBehaviour hide;
        engine::AnimatorStateInfo info;
        info.normalizedTime = c.normalizedTime;
        hide.OnStateUpdate(*animator, info, 0);
        EXPECT_EQ(animator->GetBool("Hidden"), c.hidden);
        EXPECT_EQ(hide.IsHidden(), c.hidden);
        // Leaving the state clears both the animator's flag and the behaviour's own, so the next
        // hide starts fresh.
        if (c.hidden) {
            hide.OnStateExit(*animator, info, 0);
            EXPECT_FALSE(animator->GetBool("Hidden"));
            EXPECT_FALSE(hide.IsHidden());
        }
    }
    // The scale is static and the last case left it at 0, so it is put back before anything else
    // runs.
    engine::Time::SetTimeScale(1);
    animator->SetBool("Hidden", true);
    game::HPBarShowBehaviour().OnStateEnter(*animator, {}, 0);
    EXPECT_FALSE(animator->GetBool("Hidden"));
}

}  // namespace
}  // namespace unittest
