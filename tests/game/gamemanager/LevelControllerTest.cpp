/*
 * Drives a built level through touches, deaths, prison damage, pauses and reloads, then checks
 * which events its controller raised and in what order. Each test calls Build and then Listen,
 * since the events to subscribe to belong to the controller that Build creates. Outcomes are read
 * from two sides: `raised` holds what subscribers of the controller heard, and `events` holds what
 * reached the event log. The time scale, the camera target and the hero registry show the side
 * effects of a win or a loss.
 */
#include <gtest/gtest.h>

#include "game/Frame/RoutineSupport.h"
#include "game/GameManager/GameViewShowhHandler.h"
#include "game/gamemanager/LevelFlowFixture.h"

using engine::Time;
using leveltest::LevelOptions;

namespace {

class LevelControllerTest : public leveltest::LevelFlowTest {
protected:
    /// Counts how often each of the controller's events was raised, in raising order.
    void Listen() {
        // The inner lambda outlives this call, so it takes the name pointer by value; the names
        // are string literals and stay valid for the whole run.
        auto add = [this](game::GameStateHandler& e, const char* name) {
            e.Subscribe([this, name] { raised.push_back(name); });
        };
        add(level->GameViewShown, "GameViewShown");
        add(level->PauseOn, "PauseOn");
        add(level->PauseOff, "PauseOff");
        add(level->LevelStarted, "LevelStarted");
        add(level->LevelRestarted, "LevelRestarted");
        add(level->LevelFeild, "LevelFeild");
        add(level->LevelWin, "LevelWin");
    }
    int Raised(const std::string& name) const { return int(std::count(raised.begin(), raised.end(), name)); }
    std::vector<std::string> raised;
};

TEST_F(LevelControllerTest, QuickTouchesStartTheLevelOnce) {
    // The sequences cover two taps, a mix of holds and taps, and holds alone. Whichever kind of
    // touch comes first starts the level, and the later ones must add nothing.
    for (auto touches : {std::vector<bool>{false, false}, {true, false, true}, {true, true, true}}) {
        Build({});
        Listen();
        for (bool hold : touches)
            Touch(hold);
        EXPECT_EQ(Raised("LevelStarted"), 1);
        EXPECT_TRUE(level->LevelIsStarted);
        Touch();
        EXPECT_EQ(Raised("LevelStarted"), 1) << "the controller let go of the panel";
        EXPECT_EQ(events.Count("LevelStarted"), 1);
        // Next round in a fresh level.
        runtime.reset();
        // The old runtime is destroyed before the new one is made, so two never exist at once. The
        // steps below repeat what the base fixture's constructor does for a first runtime.
        runtime = std::make_unique<engine::Runtime>();
        runtime->CreateScene("level test");
        runtime->AddSubsystem<engine::PhysicsWorld>(engine::PhysicsSettings{});
        // Build appends to this list, so without clearing it heroes[0] would still point into the
        // destroyed runtime.
        heroes.clear();
        raised.clear();
        events.Clear();
    }
}

TEST_F(LevelControllerTest, WaitingLevelIsNeitherWonNorLost) {
    Build({.heroes = 1, .prison = true});
    Listen();
    // 200 frames of 0.02 seconds are 4 seconds of play without a touch, which must neither start
    // the level nor end it.
    Frames(200);
    EXPECT_FALSE(level->LevelIsStarted);
    EXPECT_TRUE(raised.empty());
}

TEST_F(LevelControllerTest, MainHerosDeathWithASideHeroAliveDoesNotLose) {
    Build({.heroes = 3, .defaultTimeScale = 0.8f});
    Listen();
    Touch();
    // The scale is moved away from the default of 0.8 so that the check after the loss can tell a
    // restored value from one that was never changed.
    Time::SetTimeScale(0.25f);
    heroes[0]->Kill();
    EXPECT_EQ(Raised("LevelFeild"), 0);
    EXPECT_EQ(general->PlayerController(), heroes[2]) << "the hero added last takes over";
    EXPECT_EQ(camera->TargetTransform(), heroes[2]->Hips());
    // This death is not of the hero in charge, so the registry must keep naming heroes[2] and the
    // level goes on with one hero left.
    heroes[1]->Kill();
    EXPECT_EQ(Raised("LevelFeild"), 0);
    EXPECT_EQ(general->PlayerController(), heroes[2]);
    heroes[2]->Kill();
    EXPECT_EQ(Raised("LevelFeild"), 1);
    EXPECT_TRUE(level->LevelIsFinished());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.8f) << "the loss restores the default time scale";
    EXPECT_EQ(general->PlayerController(), heroes[2]) << "the registry keeps naming the last hero";
    EXPECT_TRUE(general->PlayerControllers().empty());
    // A repeated Kill on the hero that already lost the level must not raise a second loss,
    // neither to subscribers nor in the log.
    heroes[2]->Kill();
    EXPECT_EQ(Raised("LevelFeild"), 1);
    EXPECT_EQ(events.Count("LevelFeild"), 1);
}

TEST_F(LevelControllerTest, DeathsBeforeTheFirstTouchCannotLose) {
    Build({.heroes = 2});
    Listen();
    heroes[0]->Kill();
    heroes[1]->Kill();
    // Both heroes are already dead when the level starts. The touch still counts as a start, and
    // five further frames must not turn the earlier deaths into a loss.
    Touch();
    Frames(5);
    EXPECT_EQ(Raised("LevelFeild"), 0);
    EXPECT_EQ(Raised("LevelStarted"), 1);
}

TEST_F(LevelControllerTest, BrokenPrisonWinsOnceTurnsTheCameraAndLaterDeathsChangeNothing) {
    Build({.heroes = 1, .prison = true, .defaultTimeScale = 0.9f});
    Listen();
    Touch();
    Time::SetTimeScale(0.1f);
    // The fixture gives the prison a health of 3, so one blow of 5 breaks it.
    prison->CheckGetDamage(5);
    EXPECT_EQ(Raised("LevelWin"), 1);
    EXPECT_EQ(camera->TargetTransform(), girl->CameraTransform());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.9f);
    // The log keeps order, so this proves that the cage reports its destruction before the win is
    // announced.
    EXPECT_LT(events.IndexOf("Destroyed"), events.IndexOf("LevelWin"));
    // With the level already won, neither the last hero's death nor another blow to the cage may
    // change the result.
    heroes[0]->Kill();
    prison->CheckGetDamage(5);
    EXPECT_EQ(Raised("LevelFeild"), 0);
    EXPECT_EQ(Raised("LevelWin"), 1);
    EXPECT_EQ(events.Count("Destroyed"), 1) << "a broken cage breaks once";
}

TEST_F(LevelControllerTest, LastHeroDeadThenPrisonBrokenIsOnlyALoss) {
    Build({.heroes = 1, .prison = true});
    Listen();
    Touch();
    heroes[0]->Kill();
    // Breaking the cage would normally win, but the loss came first and the first result stands.
    prison->CheckGetDamage(5);
    EXPECT_EQ(Raised("LevelFeild"), 1);
    EXPECT_EQ(Raised("LevelWin"), 0);
}

TEST_F(LevelControllerTest, KillingEveryEnemyDoesNotWinAPrisonLevel) {
    Build({.heroes = 1, .prison = true, .bosses = 2});
    Listen();
    Touch();
    for (auto* b : bosses)
        b->Kill();
    EXPECT_EQ(Raised("LevelWin"), 0);
    EXPECT_EQ(level->BossCount(), 0) << "bosses are watched only on a boss level";
}

TEST_F(LevelControllerTest, BossLevelIsWonByTheLastBossAndNotAfterALoss) {
    Build({.heroes = 1, .bosses = 2, .bossLevel = true});
    Listen();
    EXPECT_EQ(level->BossCount(), 2);
    // No touch is raised in this test, so the win by the last boss is expected without one, unlike
    // a loss, which needs a started level.
    bosses[0]->Kill();
    EXPECT_EQ(Raised("LevelWin"), 0);
    bosses[1]->Kill();
    EXPECT_EQ(Raised("LevelWin"), 1);
    EXPECT_EQ(events.Count("LevelWin"), 1);
}

TEST_F(LevelControllerTest, BossLevelLostFirstStaysLost) {
    Build({.heroes = 1, .bosses = 1, .bossLevel = true});
    Listen();
    Touch();
    heroes[0]->Kill();
    bosses[0]->Kill();
    EXPECT_EQ(Raised("LevelFeild"), 1);
    EXPECT_EQ(Raised("LevelWin"), 0);
}

TEST_F(LevelControllerTest, DefeetImmediateResumesThenLosesAndOnlyOnce) {
    Build({.heroes = 1, .defaultTimeScale = 0.7f});
    Listen();
    level->SetPauseOn();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    level->DefeetImmediate();
    // Comparing the whole list pins the order: the pause is lifted before the loss is raised, so
    // listeners to the loss find time running again.
    EXPECT_EQ(raised, (std::vector<std::string>{"PauseOn", "PauseOff", "LevelFeild"}));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
    // Clearing the log first ensures that the error found below comes from the second call.
    log.Clear();
    level->DefeetImmediate();
    EXPECT_TRUE(log.Contains("Level alredy finished", engine::LogLevel::Error));
    EXPECT_EQ(Raised("LevelFeild"), 1);
}

TEST_F(LevelControllerTest, PauseFreezesTimeAndResumeRestoresTheDefault) {
    Build({.heroes = 1, .defaultTimeScale = 0.5f});
    Listen();
    level->SetPauseOn();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // The fixed step stays at 0.01, which is the fixture's 0.02 times the default scale of 0.5;
    // the pause does not bring it down to zero.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
    Frames(3);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    level->SetPauseOff();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(raised, (std::vector<std::string>{"PauseOn", "PauseOff"}));
    EXPECT_EQ(events.Count("PauseOn"), 1);
    EXPECT_EQ(events.Count("PauseOff"), 1);
}

TEST_F(LevelControllerTest, RestartAndNextReloadTheSceneWithoutALevelManager) {
    for (bool next : {false, true}) {
        SCOPED_TRACE(next ? "next" : "restart");
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        runtime->CreateScene("Level 4", 4);
        runtime->AddSubsystem<engine::PhysicsWorld>(engine::PhysicsSettings{});
        heroes.clear();
        raised.clear();
        // The routine host has to exist before the reload is asked for, because the check below
        // expects the reload to stop it.
        engine::GameObject::Create("Routines")->AddComponent<game::RoutineSupport>();
        Build({});
        Listen();
        next ? level->NextLevel() : level->RestartLevel();
        // No frame runs after the call, so the load is still waiting here. Both ways out of the
        // level raise the same LevelRestarted event.
        EXPECT_TRUE(runtime->HasPendingSceneLoad());
        EXPECT_EQ(Raised("LevelRestarted"), 1);
        EXPECT_TRUE(game::RoutineSupport::IsDestroyed()) << "the routine host is stopped";
        EXPECT_EQ(events.Count("LevelRestarted"), 1);
        events.Clear();
    }
}

TEST_F(LevelControllerTest, GameViewHandlerRaisesTheViewOnce) {
    engine::GameObject* go = engine::GameObject::Create("View");
    auto* handler = go->AddComponent<game::GameViewShowhHandler>();
    handler->Call();  // no level controller yet: nothing, and not used up
    EXPECT_FALSE(handler->IsCalled());
    Build({});
    Listen();
    handler->Call();
    handler->Call();
    handler->Call();
    EXPECT_EQ(Raised("GameViewShown"), 1);
    EXPECT_TRUE(handler->IsCalled());
}

TEST_F(LevelControllerTest, SecondGameControllerFailsAndLeavesTheFirst) {
    Build({});
    // The object stays inactive until it holds both components, so the second controller wakes
    // complete and meets the first one already in place.
    engine::GameObject* second = leveltest::Dormant("Second");
    second->AddComponent<game::LevelController>();
    second->AddComponent<game::GameController>();
    second->SetActive(true);
    EXPECT_TRUE(log.Contains("There are more then 1 GameControllers on the Scene!", engine::LogLevel::Error));
    EXPECT_EQ(game::GameController::CurrentLevel(), level);
}

TEST_F(LevelControllerTest, TheInputPanelAndTheWebHearTheEndThroughTheLink) {
    Build({.heroes = 1});
    const game::LevelFinishEvents links = game::GameplayLinks::FindLevelFinish();
    ASSERT_TRUE(links.Usable());
    // The addresses are compared, not the contents: the link must lead to this controller's own
    // events, or subscribers would listen to something nobody raises.
    EXPECT_EQ(links.LevelWin, &level->LevelWin);
    EXPECT_EQ(links.LevelFeild, &level->LevelFeild);
    EXPECT_EQ(game::GameplayLinks::FindMainHero(), heroes[0]);
    Touch();
    heroes[0]->Kill();
    EXPECT_FALSE(panel->gameObject()->ActiveSelf()) << "no more input once the level is lost";
}

}  // namespace
