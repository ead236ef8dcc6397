// Boss levels played by the `ragline` executable, headless, judged by the event log: the level is won
// when its last boss dies and only then, a level lost first stays lost, and the bot beats every boss
// scene of the build within two minutes of game time.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/ScenarioLevel.h"

namespace {

using namespace scenario;

// A boss fight's log is full of blows and their effects; a failed check prints the rest.
const std::vector<std::string> kQuiet = {"Phase", "GetDamage", "EffectCreated"};

/// Deaths of units that are not heroes.
std::vector<const json*> FoeDeaths(const Log& log) {
    std::vector<const json*> out;
    for (const json* d : All(log, "Died"))
        if ((*d)["kind"] != "PlayerController") out.push_back(d);
    return out;
}

/// The runs of one boss test, in a folder of its own.
class BossRun : public ScenarioRun {
public:
    BossRun() : ScenarioRun("ragline_boss_") {}

    /// A copy of the content folder whose build is this one scene; returns the `--content` argument.
    std::string OwnContent(const std::string& name, const json& scene) const {
        return ScenarioRun::OwnContent({{name, scene}});
    }
};

/// A boss level from the level templates: the hero hangs under a start beam at (0, 2.8), the boss-level
/// flag is on, goo runs far below; `pieces` are added objects.
json BossLevel(const std::string& name, const std::vector<json>& pieces) {
    return SmallLevel(name, "boss", 0, pieces);
}

json Ledge(float x, float y) {
    return {{"template", "templates/level/Platform.json"}, {"position", {x, y, 0}}, {"scale", {5, 1.2, 3}}};
}
/// The brute on a ledge top at height `y`, with `health` points.
json Brute(const std::string& name, float x, float y, int health) {
    return {{"template", "templates/bosses/BossMelee.json"},
            {"name", name},
            {"position", {x, y, 0}},
            {"overrides", {{"6", {{"_maxHealh", health}}}}}};
}

// ------------------------------------------------------------------ the win rule

TEST(BossLevel, TheFirstOfTwoBossesDyingRaisesNothingAndTheSecondWinsTheLevel) {
    BossRun run;
    // Two weak brutes on ledges left and right of the start; the bot goes for one, then the other.
    const std::string content =
        run.OwnContent("TwoBosses", BossLevel("TwoBosses", {Ledge(-7, -6), Brute("BruteLeft", -7, -5.4f, 2),
                                                            Ledge(9, -6), Brute("BruteRight", 9, -5.4f, 2)}));
    Result r = run.Play(content + " --autoplay --seconds 60 --scene 0");
    ASSERT_EQ(r.code, 0) << r.err;
    const Log& log = r.log;
    const auto deaths = FoeDeaths(log);
    ASSERT_EQ(deaths.size(), 2u) << Show(log, kQuiet);
    std::set<std::string> names;
    for (const json* d : deaths)
        names.insert((*d)["name"].get<std::string>());
    EXPECT_EQ(names, (std::set<std::string>{"BruteLeft", "BruteRight"}));
    EXPECT_LT((*deaths[0])["frame"].get<int>(), (*deaths[1])["frame"].get<int>())
        << "both died in one frame: the test can't tell the first death from the second";

    const auto wins = All(log, "LevelWin");
    ASSERT_EQ(wins.size(), 1u) << Show(log, kQuiet);
    EXPECT_EQ((*wins[0])["frame"], (*deaths[1])["frame"]) << "the level is won when the second boss dies";
    EXPECT_EQ(All(log, "LevelFeild").size(), 0u) << Show(log, kQuiet);
    // Between the two deaths the level goes on: nothing ends it at the first.
    for (size_t i = 0; i < log.size(); ++i)
        if (&log[i] == deaths[0]) {
            for (size_t k = i + 1; k < log.size() && &log[k] != deaths[1]; ++k)
                EXPECT_NE(log[k]["event"], "LevelWin") << Show(log, kQuiet);
        }
}

TEST(BossLevel, TheLastHeroDyingBeforeTheLastBossLosesTheLevelAndTheBossDeathWinsNothing) {
    BossRun run;
    // The hero's first tap lands on an icy wall: its web springs back and it falls into the goo. Later
    // an anvil on the layer that hurts enemies drops on the brute, which has one health point.
    const json icyWall = {{"template", "templates/level/NonStickyWall.json"},
                          {"position", {7, -6, 0}},
                          {"scale", {2.2, 12, 3}}};
    const json anvil = {
        {"name", "Anvil"},
        {"layer", 23},
        {"position", {-8, 90, 0}},
        {"components",
         {{{"type", "Rigidbody"}, {"mass", 20}},
          {{"type", "BoxCollider"}, {"size", {1.2, 1.2, 1.2}}},
          {{"type", "MeshRenderer"}, {"_mesh", "Box"}, {"_material", {{"color", "#555555"}}}}}}};
    const std::string content = run.OwnContent(
        "LostFirst", BossLevel("LostFirst", {icyWall, Ledge(-8, -6), Brute("Brute", -8, -5.4f, 1), anvil}));
    const std::string script = json({{"at", 0.3}, {"action", "down"}, {"world", {7, -2}}}).dump() + "\n" +
                               json({{"at", 0.35}, {"action", "up"}, {"world", {7, -2}}}).dump() + "\n";
    Result r = run.Play(content + " --seconds 12 --scene 0", script);
    ASSERT_EQ(r.code, 0) << r.err;
    const Log& log = r.log;
    const auto heroDeaths = All(log, "Died");
    ASSERT_GE(heroDeaths.size(), 1u) << Show(log, kQuiet);
    EXPECT_EQ((*heroDeaths[0])["kind"], "PlayerController") << "the hero died first";
    const auto bossDeaths = FoeDeaths(log);
    ASSERT_EQ(bossDeaths.size(), 1u) << "the anvil never killed the brute\n" << Show(log, kQuiet);
    EXPECT_GT((*bossDeaths[0])["frame"].get<int>(), (*heroDeaths[0])["frame"].get<int>());

    const auto lost = All(log, "LevelFeild");
    ASSERT_EQ(lost.size(), 1u) << Show(log, kQuiet);
    EXPECT_EQ((*lost[0])["frame"], (*heroDeaths[0])["frame"]);
    EXPECT_EQ(All(log, "LevelWin").size(), 0u) << "a lost level was won after all\n" << Show(log, kQuiet);
}

// ------------------------------------------------------------------ the build's boss scenes

struct BossScene {
    const char* name;
    /// Nodes of the bosses' graphs the fight must go through: the arena makes the bosses use their moves
    /// and attacks.
    std::vector<std::string> nodes;
};

class BotBeatsBoss : public ::testing::TestWithParam<BossScene> {};

TEST_P(BotBeatsBoss, WithinTwoMinutes) {
    const BossScene& scene = GetParam();
    BossRun run;
    const int index = run.SceneIndex("boss", scene.name);
    ASSERT_GE(index, 0) << "the build has no boss scene " << scene.name;
    // The bosses the scene places: instances of boss templates.
    int bosses = 0;
    const json file =
        ReadJson(fs::path(RAGLINE_SOURCE_DIR) / "content/scenes" / (std::string(scene.name) + ".json"));
    for (const json& o : file["objects"])
        if (const std::string t = o.value("template", "");
            t.rfind("templates/bosses/", 0) == 0 && t.rfind("templates/bosses/parts/", 0) != 0)
            ++bosses;
    ASSERT_GE(bosses, 1);

    Result r = run.Play("--autoplay --seconds 120 --scene " + std::to_string(index));
    ASSERT_EQ(r.code, 0) << r.err;
    const Log& log = r.log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front()["kind"], "boss");
    EXPECT_EQ(All(log, "LevelFeild").size(), 0u) << Show(log, kQuiet);
    const auto wins = All(log, "LevelWin");
    ASSERT_EQ(wins.size(), 1u) << Show(log, kQuiet);
    EXPECT_LE((*wins[0])["time"].get<double>(), 120.0);
    const auto deaths = FoeDeaths(log);
    ASSERT_EQ(static_cast<int>(deaths.size()), bosses) << Show(log, kQuiet);
    EXPECT_EQ((*wins[0])["frame"], (*deaths.back())["frame"]) << "won by the last boss's death";
    EXPECT_GE(IndexOf(log, "Tap"), 0) << "the bot played through the touch path";

    std::set<std::string> entered;
    for (const json* e : All(log, "NodeEntered"))
        entered.insert((*e)["node"].get<std::string>());
    for (const std::string& node : scene.nodes)
        EXPECT_TRUE(entered.count(node)) << "no boss went through " << node << "\n" << Show(log, kQuiet);
}

TEST_P(BotBeatsBoss, NoPieceOfTheArenaReachesTheGoo) {
    // The goo destroys whatever touches it when the scene starts: a tower standing in it is gone before
    // the first frame and its boss walks on air. Pieces are unit blocks scaled by the scene.
    const json file =
        ReadJson(fs::path(RAGLINE_SOURCE_DIR) / "content/scenes" / (std::string(GetParam().name) + ".json"));
    struct Box {
        float x0, x1, y0, y1;
    };
    auto box = [](const json& o) {
        const float x = o["position"][0], y = o["position"][1], w = o["scale"][0], h = o["scale"][1];
        return Box{x - w / 2, x + w / 2, y - h / 2, y + h / 2};
    };
    std::vector<Box> goo;
    for (const json& o : file["objects"])
        if (o.value("template", "") == "templates/level/KillVolume.json") goo.push_back(box(o));
    ASSERT_FALSE(goo.empty());
    int pieces = 0;
    for (const json& o : file["objects"]) {
        const std::string t = o.value("template", "");
        if (t == "templates/level/KillVolume.json" || !o.contains("scale") || !o["scale"].is_array())
            continue;
        ++pieces;
        const Box b = box(o);
        for (const Box& g : goo)
            EXPECT_FALSE(b.x0 < g.x1 && g.x0 < b.x1 && b.y0 < g.y1 && g.y0 < b.y1)
                << t << " at " << o["position"].dump() << " reaches into the goo";
    }
    EXPECT_GE(pieces, 3);
}

INSTANTIATE_TEST_SUITE_P(BossScenes, BotBeatsBoss,
                         ::testing::Values(BossScene{"BossMelee", {"Turn", "Walk", "Smash", "Stun"}},
                                           BossScene{"BossPlasma", {"Teleport", "PlasmaBurst", "Stun"}},
                                           BossScene{"BossGoblin", {"Fly", "BombVolley", "Stun"}},
                                           BossScene{"BossSniper", {"Turn", "Walk", "AimedBurst", "Drop"}},
                                           BossScene{"BossRifles", {"Turn", "Walk", "RifleFan", "Drop"}}),
                         [](const ::testing::TestParamInfo<BossScene>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
