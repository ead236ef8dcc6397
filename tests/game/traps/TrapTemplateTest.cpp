// The trap templates from content/ against the game's own hero template, headless: the hero hangs
// from its web, then a trap is placed where its body is.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/WebShooter.h"
#include "game/Traps/ButtonBehaviour.h"
#include "game/Traps/DoorsBeahviour.h"
#include "game/Traps/GloveTrap.h"
#include "game/Units/PlayerController.h"
#include "support/TemplateFixture.h"

namespace traptest {
namespace {

using namespace engine;

using templatetest::kFrame;

// Places trap templates at offsets from the hips of a hero hanging on its web, runs frames, and
// reads the outcome from the blow times, the health, the web joint and the doors. The base fixture
// supplies the hero, the blow list and the calls that place templates and run time.
class TrapTemplate : public templatetest::HangingHeroTest {
protected:
    TrapTemplate() : HangingHeroTest("Trap template test") {}
};

TEST_F(TrapTemplate, AFireJetUnderTheHangingHeroBurnsItOncePerHalfSecond) {
    ASSERT_NE(Place("templates/traps/FireJet.json", Hips() - Vector3(0, 1.5f, 0)), nullptr);
    // With blows at least 0.5 s apart, 2.4 s has room for five at most, so asking for three allows
    // for a late first hit.
    Run(2.4f);
    // This has to stop the test: with fewer than two blows the loop below would compare nothing
    // and pass.
    ASSERT_GE(blows.size(), 3u) << "the jet reaches the hero's body";
    for (size_t i = 1; i < blows.size(); ++i)
        EXPECT_GE(blows[i] - blows[i - 1], 0.5f - 1e-3f) << "no blow inside the hit delay";
}

TEST_F(TrapTemplate, TheGlovePunchesTheHeroOffItsWebAndHurtsItOnce) {
    const float before = hero->CurrentHealth();
    GameObject* trap = Place("templates/traps/GlovePuncher.json", Hips() - Vector3(2.2f, 0, 0));
    ASSERT_NE(trap, nullptr);
    auto* glove = trap->GetComponentInChildren<game::GloveTrap>();
    ASSERT_NE(glove, nullptr);
    bool sawPunch = false;
    float fastest = 0;
    // Frames are ticked one by one because the glove's movement and the top speed are passing
    // states; a look after the last frame could miss both.
    for (int i = 0; i < 90; ++i) {
        runtime.Tick(kFrame);
        sawPunch = sawPunch || glove->IsMoving();
        fastest = std::max(fastest, hero->Hips()->GetComponent<Rigidbody>()->Velocity().x);
    }
    EXPECT_TRUE(sawPunch);
    EXPECT_FALSE(hero->WebShooter()->ConnectJoint()->IsConnected) << "the punch cuts the web";
    // The trap stands 2.2 to the negative x side of the hips, so the punch throws the hero toward
    // positive x and the signed x speed is the one to watch.
    EXPECT_GT(fastest, 3.0f) << "thrown along the punch";
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), before - 1) << "hurt once by the punch";
}

TEST_F(TrapTemplate, TheHeroFallingOnAButtonOpensItsDoors) {
    GameObject* trap = Place("templates/traps/ButtonDoor.json", Hips() - Vector3(0, 3.0f, 0));
    ASSERT_NE(trap, nullptr);
    auto* button = trap->GetComponentInChildren<game::ButtonBehaviour>();
    auto* doors = trap->GetComponentInChildren<game::DoorsBeahviour>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(doors, nullptr);
    // The hero still hangs above the button here, which shows that the doors do not open by
    // themselves.
    Run(0.2f);
    EXPECT_FALSE(doors->IsOpened());
    hero->ShotDown();
    Run(1.5f);
    EXPECT_TRUE(button->IsOpen());
    EXPECT_TRUE(doors->IsOpened());
}

}  // namespace
}  // namespace traptest
