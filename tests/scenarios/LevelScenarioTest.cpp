// Whole levels played by the `ragline` executable, headless, with scripted touches or the bot,
// judged by the event log. Small scenes of their own are built from the game's real templates in a
// copy of the content folder; the one thing the log can't show (the ragdoll switch and the thrown
// part) is watched by running that scene in this process through the same loader and input script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Ragdoll/RagdolledBone.h"
#include "game/Units/StrongEnemy.h"
#include "scenarios/InProcessScene.h"
#include "scenarios/ScenarioLevel.h"

namespace {

using namespace scenario;

/// One touch: pressed at `at` (game seconds) over the world point, lifted 0.05 s later (a tap).
struct Touch {
    double at;
    float x, y;
    double hold = 0.05;
};

std::string Script(const std::vector<Touch>& touches) {
    std::string out;
    for (const Touch& t : touches) {
        out += json({{"at", t.at}, {"action", "down"}, {"world", {t.x, t.y}}}).dump() + "\n";
        out += json({{"at", t.at + t.hold}, {"action", "up"}, {"world", {t.x, t.y}}}).dump() + "\n";
    }
    return out;
}

class LevelScenario : public ::testing::Test, protected ScenarioRun {
protected:
    LevelScenario() : ScenarioRun("ragline_scenario_") {}

    int SceneNamed(const std::string& name) {
        const int index = SceneIndex("regular", name);
        if (index < 0) ADD_FAILURE() << "no regular scene " << name;
        return index;
    }
};

// ------------------------------------------------------------------ the designed levels

TEST_F(LevelScenario, EveryLevelAnnouncesItsGameViewOnceOnItsFirstFrameBeforePlayBegins) {
    for (const auto& [index, name] : Scenes("regular")) {
        SCOPED_TRACE(name);
        Result r = Play("--autoplay --seconds 4 --scene " + std::to_string(index));
        ASSERT_EQ(r.code, 0) << r.err;
        const auto shown = All(r.log, "GameViewShown");
        ASSERT_EQ(shown.size(), 1u) << Show(r.log);
        EXPECT_EQ((*shown[0])["frame"], 1);
        EXPECT_EQ((*shown[0])["scene"], index);
        const auto started = All(r.log, "LevelStarted");
        ASSERT_FALSE(started.empty()) << "the bot taps within four seconds";
        EXPECT_LT((*shown[0])["frame"].get<int>(), (*started[0])["frame"].get<int>());
    }
}


TEST_F(LevelScenario, TheBotWinsEveryDesignedLevelWithinAMinute) {
    const auto levels = Scenes("regular");
    ASSERT_FALSE(levels.empty()) << "the build lists no regular level";
    for (const auto& [index, name] : levels) {
        SCOPED_TRACE(name);
        Result r = Play("--autoplay --seconds 60 --scene " + std::to_string(index));
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_FALSE(r.log.empty());
        EXPECT_EQ(r.log.front()["event"], "SceneLoaded");
        EXPECT_EQ(r.log.front()["index"], index);
        EXPECT_EQ(Count(r.log, "LevelFeild"), 0) << Show(r.log);
        const auto wins = All(r.log, "LevelWin");
        ASSERT_EQ(wins.size(), 1u) << Show(r.log);
        EXPECT_EQ((*wins[0])["scene"], index);
        EXPECT_LE((*wins[0])["time"].get<double>(), 60.0);
        // The win is the prison's breaking, not anything else.
        const auto broken = All(r.log, "Destroyed");
        ASSERT_EQ(broken.size(), 1u) << Show(r.log);
        EXPECT_EQ((*broken[0])["kind"], "Prison");
        EXPECT_EQ((*broken[0])["frame"], (*wins[0])["frame"]);
        EXPECT_GE(Count(r.log, "Tap") + Count(r.log, "HoldTap"), 1)
            << "the bot played through the touch path";
    }
}

TEST_F(LevelScenario, DoingNothingForThirtySecondsNeitherStartsWinsNorLosesALevel) {
    const auto levels = Scenes("regular");
    ASSERT_FALSE(levels.empty());
    for (const auto& [index, name] : levels) {
        SCOPED_TRACE(name);
        Result r = Play("--seconds 30 --scene " + std::to_string(index));
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_FALSE(r.log.empty());
        EXPECT_EQ(r.log.front()["index"], index);
        EXPECT_GE(Count(r.log, "Attached"), 1) << "the hero never hung from its start web";
        for (const char* event :
             {"LevelStarted", "LevelWin", "LevelFeild", "Died", "Tap", "HoldTap", "Attack"})
            EXPECT_EQ(Count(r.log, event), 0) << event << "\n" << Show(r.log);
        // The enemies stand beyond their sight of the hanging hero: none turns to fight it, which would
        // show as a graph node entered after the first frame.
        for (const json* e : All(r.log, "NodeEntered"))
            EXPECT_EQ((*e)["frame"], 0) << e->dump();
    }
}

TEST_F(LevelScenario, TheDesignedLevelsRampUpTheirEnemiesAndTheyFightTheBotBeforeItWins) {
    struct Case {
        const char* level;
        std::set<std::string> enemies;  // the kinds of enemy the level holds
        bool ranged;                    // whether some of them shoot or throw before the win
    };
    // The first levels teach the web and the smash; then each kind of enemy has levels of its own
    // before the mixes.
    const std::vector<Case> cases = {
        {"Level1", {"MeleeEnemy"}, false},
        {"Level2", {"MeleeEnemy", "RifleEnemy"}, true},
        {"Level3", {"MeleeEnemy", "PlasmaEnemy", "BomberEnemy"}, true},
        {"Level4", {}, false},
        {"Level5", {}, false},
        {"Level6", {"MeleeEnemy"}, false},
        {"Level7", {"RifleEnemy"}, true},
        {"Level8", {"PlasmaEnemy"}, true},
        {"Level9", {"BomberEnemy"}, true},
        {"Level10", {"MeleeEnemy"}, false},
        {"Level11", {"RifleEnemy"}, true},
        {"Level12", {"MeleeEnemy", "BomberEnemy"}, true},
        {"Level13", {"MeleeEnemy"}, false},
        {"Level14", {"MeleeEnemy", "BomberEnemy"}, true},
        {"Level15", {"MeleeEnemy", "RifleEnemy"}, true},
        {"Level16", {"PlasmaEnemy", "BomberEnemy"}, true},
        {"Level17", {"MeleeEnemy", "RifleEnemy", "PlasmaEnemy", "BomberEnemy"}, true},
        {"Level18", {"RifleEnemy", "PlasmaEnemy"}, true},
        {"Level19", {"MeleeEnemy", "BomberEnemy"}, true},
        {"Level20", {"MeleeEnemy", "RifleEnemy", "PlasmaEnemy", "BomberEnemy"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const int level = SceneNamed(c.level);
        ASSERT_GE(level, 0);
        Result r = Play("--autoplay --seconds 120 --scene " + std::to_string(level));
        ASSERT_EQ(r.code, 0) << r.err;
        const Log& log = r.log;
        // Every enemy's graph starts on the first frame, so its units name the level's enemies.
        std::set<std::string> enemies;
        for (const json* e : All(log, "NodeEntered"))
            if ((*e)["frame"] == 0) enemies.insert((*e)["unit"].get<std::string>());
        EXPECT_EQ(enemies, c.enemies);
        EXPECT_EQ(Count(log, "LevelFeild"), 0) << Show(log);
        ASSERT_EQ(Count(log, "LevelWin"), 1) << Show(log);
        const int win = IndexOf(log, "LevelWin");
        EXPECT_LE(log[win]["time"].get<double>(), 120.0);
        // Before the cage breaks the enemies have seen the hero and turned to fight it (a graph node
        // entered after the first frame), and on the later levels shots have flown. Whether a melee
        // blow lands as well depends on the bot's path past them, which the smallest change to the
        // physics moves.
        int engaged = 0, shots = 0;
        std::set<std::string> attacks;
        for (int i = 0; i < win; ++i) {
            const json& e = log[i];
            if (e["event"] == "NodeEntered" && e["frame"] != 0) ++engaged;
            if (e["event"] == "Attack") attacks.insert(e["type"].get<std::string>());
            if (e["event"] == "EffectCreated" && e["type"] == "Shoot") ++shots;
        }
        EXPECT_EQ(engaged > 0, !c.enemies.empty()) << "no enemy turned to fight\n" << Show(log);
        EXPECT_EQ(attacks.count("range") > 0, c.ranged) << Show(log);
        // Bombs are thrown, not fired: only the guns flash at the muzzle.
        const bool guns = c.enemies.count("RifleEnemy") + c.enemies.count("PlasmaEnemy") > 0;
        EXPECT_EQ(shots > 0, guns) << Show(log);
    }
}

TEST_F(LevelScenario, AShutInCageIsOpenedByItsButtonBeforeTheBotBreaksIt) {
    for (const char* level : {"Level13", "Level18", "Level20"}) {
        SCOPED_TRACE(level);
        const int index = SceneNamed(level);
        ASSERT_GE(index, 0);
        Result r = Play("--autoplay --seconds 120 --scene " + std::to_string(index));
        ASSERT_EQ(r.code, 0) << r.err;
        const Log& log = r.log;
        const int pressed = IndexOf(log, "ButtonPressed");
        const int opened = IndexOf(log, "DoorsOpened");
        const int win = IndexOf(log, "LevelWin");
        ASSERT_GE(pressed, 0) << Show(log);
        ASSERT_GE(win, 0) << Show(log);
        EXPECT_EQ(Count(log, "ButtonPressed"), 1) << "a button is pressed once";
        // Pressed by the hero's body: nothing else in these levels presses buttons.
        const std::set<std::string> heroParts = {"Hips",      "Spine",     "Head",      "UpperArmL",
                                                 "LowerArmL", "UpperArmR", "LowerArmR", "UpperLegL",
                                                 "LowerLegL", "UpperLegR", "LowerLegR"};
        EXPECT_EQ(heroParts.count(log[pressed]["by"].get<std::string>()), 1u) << log[pressed].dump();
        EXPECT_GT(opened, pressed - 1) << "the doors open when their button is pressed";
        EXPECT_EQ(log[opened]["frame"], log[pressed]["frame"]);
        int firstBlow = -1;
        for (size_t i = 0; i < log.size() && firstBlow < 0; ++i)
            if (log[i]["event"] == "GetDamage" && log[i]["unit"] == "Prison") firstBlow = static_cast<int>(i);
        EXPECT_GT(firstBlow, opened) << "the cage was struck through its shut door\n" << Show(log);
        EXPECT_LE(log[win]["time"].get<double>(), 120.0);
    }
}

TEST_F(LevelScenario, TheCrowdedSceneStaysAFightForAWholeMinute) {
    // The stress benchmark measures this scene; a quiet run (everyone dead, or nobody in reach) would
    // measure idle bodies instead of a fight.
    int scene = -1;
    for (const auto& [index, name] : Scenes("showcase"))
        if (name == "Stress") scene = index;
    ASSERT_GE(scene, 0) << "no showcase scene named Stress";
    Result r = Play("--autoplay --seconds 60 --scene " + std::to_string(scene));
    ASSERT_EQ(r.code, 0) << r.err;
    const Log& log = r.log;
    std::map<std::string, int> enemies;  // units whose graphs start with the scene, by kind
    for (const json* e : All(log, "NodeEntered"))
        if ((*e)["frame"] == 0 && (*e)["node"] == "Watch") ++enemies[(*e)["unit"].get<std::string>()];
    EXPECT_EQ(enemies, (std::map<std::string, int>{
                           {"BomberEnemy", 4}, {"MeleeEnemy", 12}, {"PlasmaEnemy", 4}, {"RifleEnemy", 4}}));
    EXPECT_EQ(Count(log, "LevelStarted"), 1);
    for (const char* event : {"LevelWin", "LevelFeild"})
        EXPECT_EQ(Count(log, event), 0) << event;
    // In both halves of the minute enemies strike or shoot and the heroes land blows; shots fly over
    // the minute (how many in which half turns on the fight's course).
    int shots = 0;
    for (const auto& [from, to] : {std::pair{0.0, 30.0}, std::pair{30.0, 60.0}}) {
        SCOPED_TRACE("from " + std::to_string(from) + " s");
        std::set<std::string> attackers;
        int marks = 0;
        for (const json& e : log) {
            const double t = e["time"];
            if (t < from || t >= to) continue;
            if (e["event"] == "Attack") attackers.insert(e["unit"].get<std::string>());
            if (e["event"] == "EffectCreated" && e["type"] == "EnemyPoofDamage") ++marks;
            if (e["event"] == "EffectCreated" && e["type"] == "Shoot") ++shots;
        }
        EXPECT_GE(attackers.size(), 2u) << ::testing::PrintToString(attackers);
        EXPECT_GE(marks, 3);
    }
    EXPECT_GE(shots, 10);
    // Most kinds of enemy take part over the minute; which ledge the bot never visits turns on the
    // fight's course too.
    std::set<std::string> attackers;
    for (const json* e : All(log, "Attack"))
        attackers.insert((*e)["unit"].get<std::string>());
    EXPECT_GE(attackers.size() + 1, enemies.size()) << ::testing::PrintToString(attackers);
}

// Swing off the start beam, under the ceiling beam, over the ledge, then smash the cage twice.
const std::vector<Touch> kLevel1Win = {{0.8, 8, -1},  {1.8, 13, 6.9}, {2.8, 18, -1}, {3.8, 24, -1},
                                       {4.8, 25, -2}, {5.8, 21, 5},   {6.8, 26, -2}};

TEST_F(LevelScenario, AScriptedRunWinsLevel1TheSameWayEveryTime) {
    const int level = SceneNamed("Level1");
    ASSERT_GE(level, 0);
    // The same start both times: the local clock (the quests' dates) and no saved files.
    const std::string start = " --clock 2026-12-24T10:00:00+01:00";
    Result first = Play("--seconds 12 --scene " + std::to_string(level) + start, Script(kLevel1Win));
    ASSERT_EQ(first.code, 0) << first.err;
    const Log& log = first.log;
    EXPECT_EQ(Count(log, "LevelStarted"), 1);
    EXPECT_EQ(IndexOf(log, "LevelStarted"), IndexOf(log, "Tap") + 1) << "the first tap starts the level";
    EXPECT_EQ(Count(log, "LevelFeild"), 0) << Show(log);
    ASSERT_EQ(Count(log, "LevelWin"), 1) << Show(log);
    const int win = IndexOf(log, "LevelWin");
    EXPECT_EQ(log[win - 1]["event"], "Destroyed");
    // The cage broke under blows, each taking health off it, the last below zero. (Whether the first
    // smash already breaks it turns on the smallest change to the physics, so one blow is allowed.)
    std::vector<double> prison;
    for (const json* e : All(log, "GetDamage"))
        if ((*e)["unit"] == "Prison") prison.push_back((*e)["health"]);
    ASSERT_GE(prison.size(), 1u) << Show(log);
    for (size_t k = 0; k + 1 < prison.size(); ++k)
        EXPECT_GT(prison[k], 0) << "a blow after the cage had already broken";
    EXPECT_LE(prison.back(), 0);
    EXPECT_TRUE(std::is_sorted(prison.rbegin(), prison.rend()));
    // Every touch before the win reached the web: a tap, then a web that stuck before the next one.
    std::vector<int> taps;
    for (int i = 0; i < win; ++i)
        if (log[i]["event"] == "TapUp") taps.push_back(i);
    EXPECT_GE(taps.size(), 2u);
    for (size_t k = 0; k < taps.size(); ++k) {
        const int attached = IndexOf(log, "Attached", taps[k]);
        const int next = k + 1 < taps.size() ? taps[k + 1] : win;
        EXPECT_TRUE(attached >= 0 && attached < next) << "no web stuck after " << log[taps[k]].dump();
    }

    fs::remove_all(Dir() / "data");
    Result again = Play("--seconds 12 --scene " + std::to_string(level) + start, Script(kLevel1Win));
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.log, first.log) << "the same touches played the level differently";
}

TEST_F(LevelScenario, QuickTapsStartTheLevelOnce) {
    const int level = SceneNamed("Level1");
    ASSERT_GE(level, 0);
    struct Case {
        const char* what;
        std::vector<Touch> touches;
        int taps;   // Tap events the panel raises
        bool hold;  // whether it raises HoldTap too
    };
    const std::vector<Case> cases = {
        {"two taps, each judged on its own", {{0.3, 6, -1}, {0.55, 7, 0}}, 2, false},
        {"the second tap before the first is judged", {{0.3, 6, -1}, {0.4, 7, 0}}, 1, false},
        {"a hold, then a tap", {{0.3, 6, -1, 0.4}, {0.8, 7, 0}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Result r = Play("--seconds 3 --scene " + std::to_string(level), Script(c.touches));
        ASSERT_EQ(r.code, 0) << r.err;
        const Log& log = r.log;
        EXPECT_EQ(Count(log, "Tap"), c.taps) << Show(log);
        EXPECT_EQ(Count(log, "HoldTap") > 0, c.hold) << Show(log);
        ASSERT_EQ(Count(log, "LevelStarted"), 1) << Show(log);
        const int first = c.hold ? IndexOf(log, "HoldTap") : IndexOf(log, "Tap");
        EXPECT_EQ(IndexOf(log, "LevelStarted"), first + 1) << "the level starts on its first touch";
    }
}

TEST_F(LevelScenario, ATapOnANonStickySurfaceSpringsTheWebBack) {
    // Level 3's icy wall stands right of the start beam; the lone hero lets go and falls into the goo.
    const int level = SceneNamed("Level3");
    ASSERT_GE(level, 0);
    const json wall =
        json::parse(Read(fs::path(RAGLINE_SOURCE_DIR) / "content/templates/level/NonStickyWall.json"));
    ASSERT_EQ(wall["root"]["layer"], 26);
    Result r = Play("--seconds 8 --scene " + std::to_string(level), Script({{0.3, 7, -2}}));
    ASSERT_EQ(r.code, 0) << r.err;
    const Log& log = r.log;
    const int up = IndexOf(log, "TapUp");
    ASSERT_GE(up, 0) << Show(log);
    EXPECT_EQ(log[up]["collider"], wall["root"]["name"]) << "the tap did not land on the icy wall";
    EXPECT_EQ(IndexOf(log, "Attached", up), -1) << "a web stuck to a non-sticky surface\n" << Show(log);
    bool sprangBack = false;
    for (size_t i = up; i < log.size(); ++i)
        sprangBack = sprangBack || (log[i]["event"] == "EffectCreated" && log[i]["type"] == "Dettach");
    EXPECT_TRUE(sprangBack) << Show(log);

    // With nothing to hang from, the only hero falls out of the level: lost, once.
    const auto deaths = All(log, "Died");
    ASSERT_EQ(deaths.size(), 1u) << Show(log);
    EXPECT_EQ((*deaths[0])["kind"], "PlayerController");
    ASSERT_EQ(Count(log, "LevelFeild"), 1) << Show(log);
    EXPECT_EQ((*All(log, "LevelFeild")[0])["frame"], (*deaths[0])["frame"]);
    EXPECT_EQ(Count(log, "LevelWin"), 0);
}

// ------------------------------------------------------------------ scenes of their own

TEST_F(LevelScenario, TheLevelIsLostOnlyWhenTheLastHeroDies) {
    const json wallLeft = {{"template", "templates/level/NonStickyWall.json"},
                           {"position", {-9, -2, 0}},
                           {"scale", {2.2, 8, 3}}};
    const json wallRight = {{"template", "templates/level/NonStickyWall.json"},
                            {"position", {7, -6, 0}},
                            {"scale", {2.2, 12, 3}}};
    // A small goo blob in the sky on the main hero's way to the point it swings to; the side hero
    // hangs lower and passes under it.
    const json trap = {{"template", "templates/level/KillVolume.json"},
                       {"name", "Trap"},
                       {"position", {-2.5, 2, 0}},
                       {"scale", {0.6, 0.6, 3}}};
    const std::string content =
        OwnContent({{"MainFirst", SmallLevel("MainFirst", "regular", 1, {wallLeft, trap})},
                    {"AllFall", SmallLevel("AllFall", "regular", 2, {wallRight})}});
    struct Case {
        int scene;
        std::vector<Touch> touches;
        size_t heroes;
        bool mainDiesFirst;
    };
    const std::vector<Case> cases = {
        // The main hero swings into the blob; later the side hero, now the main one, lets go of its web
        // on the icy wall and falls.
        {0, {{0.3, -5, 2}, {3, -8.5, -3}}, 2, true},
        // Everyone lets go on the icy wall and falls.
        {1, {{0.3, 7, -2}}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        Result r = Play(content + " --seconds 10 --scene " + std::to_string(c.scene), Script(c.touches));
        ASSERT_EQ(r.code, 0) << r.err;
        const Log& log = r.log;
        ASSERT_EQ(Count(log, "LevelStarted"), 1) << Show(log);
        const auto deaths = All(log, "Died");
        ASSERT_EQ(deaths.size(), c.heroes) << Show(log);
        for (const json* d : deaths)
            EXPECT_EQ((*d)["kind"], "PlayerController");
        const bool mainFirst = (*deaths.front())["name"] == "DefaultHero(Clone)";
        EXPECT_EQ(mainFirst, c.mainDiesFirst) << Show(log);
        if (c.mainDiesFirst) {
            EXPECT_GT((*deaths[1])["time"].get<double>() - (*deaths[0])["time"].get<double>(), 1.0)
                << "the side hero outlived the main one only by a moment";
        }
        // Lost once, at the last death and not before.
        const auto lost = All(log, "LevelFeild");
        ASSERT_EQ(lost.size(), 1u) << Show(log);
        EXPECT_EQ((*lost[0])["frame"], (*deaths.back())["frame"]);
        int lastDeath = -1;
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i]["event"] == "Died") lastDeath = static_cast<int>(i);
        EXPECT_GT(IndexOf(log, "LevelFeild"), lastDeath);
        EXPECT_EQ(Count(log, "LevelWin"), 0);
    }
}

// A guard of one health point on a ledge right below the start beam; the first tap swings the hero
// into it. `hitForce` is the guard's own throw of the struck part.
json GuardScene(float hitForce) {
    const json ledge = {
        {"template", "templates/level/Platform.json"}, {"position", {4, -3, 0}}, {"scale", {4, 1.2, 3}}};
    const json guard = {{"template", "templates/enemies/TestEnemy.json"},
                        {"position", {4, -2.4, 0}},
                        {"overrides", {{"6", {{"_maxHealh", 1}, {"_hitForce", hitForce}}}}}};
    return SmallLevel("Guard", "regular", 0, {ledge, guard});
}
const std::vector<Touch> kIntoTheGuard = {{0.3, 6, -1}};

TEST_F(LevelScenario, AKillingHitOnTheTestEnemyRaisesDiedOnce) {
    const std::string content = OwnContent({{"Guard", GuardScene(1500)}});
    Result r = Play(content + " --seconds 6 --scene 0", Script(kIntoTheGuard));
    ASSERT_EQ(r.code, 0) << r.err;
    const Log& log = r.log;
    const auto deaths = All(log, "Died");
    ASSERT_EQ(deaths.size(), 1u) << "the ragdoll's later contacts must not kill it again\n" << Show(log);
    EXPECT_EQ((*deaths[0])["kind"], "StrongEnemy");
    EXPECT_EQ((*deaths[0])["name"], "TestEnemy");
    const int died = IndexOf(log, "Died");
    // The blow took its last health point, in the frame it died, with the hit effect there.
    const auto damage = All(log, "GetDamage");
    ASSERT_EQ(damage.size(), 1u) << Show(log);
    EXPECT_EQ((*damage[0])["unit"], "TestEnemy");
    EXPECT_EQ((*damage[0])["health"], 0.0);
    EXPECT_EQ((*damage[0])["frame"], (*deaths[0])["frame"]);
    bool hitEffect = false;
    for (const json& e : log)
        hitEffect = hitEffect || (e["frame"] == (*deaths[0])["frame"] && e["event"] == "EffectCreated" &&
                                  e["type"] == "Hit");
    EXPECT_TRUE(hitEffect) << Show(log);
    EXPECT_GT(died, IndexOf(log, "LevelStarted"));
    EXPECT_EQ(Count(log, "LevelFeild"), 0);
    EXPECT_EQ(Count(log, "LevelWin"), 0);
}

struct Knockout {
    bool died = false;
    float fastestPart = 0;  // the fastest guard part's speed in the first steps after the blow
    std::string fastestName;
    std::vector<std::string> stillAnimated;  // parts still kinematic, triggers or off the ragdoll layer
};

TEST_F(LevelScenario, TheKilledTestEnemyFallsAsARagdollAndItsStruckPartIsThrown) {
    auto watch = [this](float hitForce) {
        const fs::path content = ContentWith(Dir() / ("guard" + std::to_string(static_cast<int>(hitForce))),
                                             {{"Guard", GuardScene(hitForce)}});
        std::ofstream(content / "input.jsonl") << Script(kIntoTheGuard);
        InProcessScene run(content, content / "input.jsonl");
        engine::EventLog::Capture events;
        Knockout k;
        run.Frame();
        auto* guard = run.Runtime().FindObjectOfType<game::StrongEnemy>();
        EXPECT_NE(guard, nullptr);
        if (!guard) return k;
        const std::vector<game::RagdolledBone*> parts =
            guard->gameObject()->GetComponentsInChildren<game::RagdolledBone>(true);
        EXPECT_EQ(parts.size(), 11u);
        for (int i = 0; i < 6 * 60 && guard->IsAlive(); ++i)
            run.Frame();
        k.died = !guard->IsAlive();
        if (!k.died) return k;
        // The throw is a force on one step: watch the few frames after it.
        for (int i = 0; i < 6; ++i) {
            run.Frame();
            for (game::RagdolledBone* part : parts) {
                const float speed = glm::length(part->GetComponent<engine::Rigidbody>()->Velocity());
                if (speed > k.fastestPart) {
                    k.fastestPart = speed;
                    k.fastestName = part->gameObject()->Name();
                }
            }
        }
        for (game::RagdolledBone* part : parts)
            if (part->GetComponent<engine::Rigidbody>()->IsKinematic() ||
                part->GetComponent<engine::Collider>()->IsTrigger() ||
                part->gameObject()->Layer() != game::UnitLayers::EnemyRagdoll)
                k.stillAnimated.push_back(part->gameObject()->Name());
        EXPECT_EQ(events.Count("Died"), 1);
        return k;
    };
    const Knockout thrown = watch(1500);
    const Knockout dropped = watch(0);
    ASSERT_TRUE(thrown.died && dropped.died) << "the swing never killed the guard";
    for (const Knockout* k : {&thrown, &dropped})
        EXPECT_TRUE(k->stillAnimated.empty())
            << "dead but not a ragdoll: " << ::testing::PrintToString(k->stillAnimated);
    // The same swing, the same blow: only the guard's throw differs, so the struck part's extra speed
    // is the throw (a head flies off at about 9 units/s; without the throw nothing moves at 1).
    EXPECT_GT(thrown.fastestPart, dropped.fastestPart + 3)
        << "with the throw " << thrown.fastestName << " at " << thrown.fastestPart << ", without "
        << dropped.fastestName << " at " << dropped.fastestPart;
}

}  // namespace
