// Boss levels played by the `ragline` executable, headless, judged by the event log: the level is won
// when its last boss dies and only then, a level lost first stays lost, and the bot beats every boss
// scene of the build within two minutes of game time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Log = std::vector<json>;

std::vector<const json*> All(const Log& log, const std::string& event) {
    std::vector<const json*> out;
    for (const json& e : log)
        if (e["event"] == event) out.push_back(&e);
    return out;
}
int IndexOf(const Log& log, const std::string& event) {
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i]["event"] == event) return static_cast<int>(i);
    return -1;
}
std::string Show(const Log& log) {
    std::string out;
    for (const json& e : log)
        if (e["event"] != "Phase" && e["event"] != "GetDamage" && e["event"] != "EffectCreated")
            out += e.dump() + "\n";
    return out;
}
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
json ReadJson(const fs::path& p) {
    return json::parse(Read(p));
}
/// Deaths of units that are not heroes.
std::vector<const json*> FoeDeaths(const Log& log) {
    std::vector<const json*> out;
    for (const json* d : All(log, "Died"))
        if ((*d)["kind"] != "PlayerController") out.push_back(d);
    return out;
}

struct Result {
    int code = -1;
    std::string err;
    Log log;
};

class BossRun {
public:
    BossRun() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->name());
        for (char& c : name)
            if (c == '/') c = '_';
        _dir = fs::temp_directory_path() / ("ragline_boss_" + name + "_" + std::to_string(getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    ~BossRun() {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    Result Play(const std::string& args, const std::string& script = "") {
        const fs::path events = _dir / "events.jsonl", err = _dir / "err.txt";
        fs::remove(events);
        std::string cmd = std::string("'") + RAGLINE_BINARY + "' --headless " + args + " --data-dir '" +
                          (_dir / "data").string() + "' --events '" + events.string() + "'";
        if (!script.empty()) {
            std::ofstream(_dir / "input.jsonl") << script;
            cmd += " --input '" + (_dir / "input.jsonl").string() + "'";
        }
        cmd += " >/dev/null 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = Read(err);
        std::ifstream in(events);
        std::string line;
        while (std::getline(in, line))
            r.log.push_back(json::parse(line));
        return r;
    }

    /// Build index of the scene of this kind and name, as `--list-scenes` prints it (-1: none).
    int SceneIndex(const std::string& kind, const std::string& name) {
        const fs::path out = _dir / "scenes.txt";
        const std::string cmd = std::string("'") + RAGLINE_BINARY + "' --list-scenes --data-dir '" +
                                (_dir / "data").string() + "' >'" + out.string() + "'";
        if (std::system(cmd.c_str()) != 0) return -1;
        std::istringstream lines(Read(out));
        int index;
        std::string k, n;
        while (lines >> index >> k >> n)
            if (k == kind && n == name) return index;
        return -1;
    }

    /// A copy of the content folder whose build is this one scene; returns the `--content` argument.
    std::string OwnContent(const std::string& name, const json& scene) {
        const fs::path content = _dir / "content";
        fs::copy(fs::path(RAGLINE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        std::ofstream(content / "scenes" / (name + ".json")) << scene.dump(1);
        std::ofstream(content / "build.json") << json({{"scenes", {"scenes/" + name + ".json"}}}).dump();
        return "--content '" + content.string() + "'";
    }

private:
    fs::path _dir;
};

/// A boss level from the level templates: the hero hangs under a start beam at (0, 2.8), the boss-level
/// flag is on, goo runs far below; `pieces` are added objects.
json BossLevel(const std::string& name, const std::vector<json>& pieces) {
    json objects = json::array({
        {{"id", 1},
         {"template", "templates/level/LevelSystems.json"},
         {"name", "LevelSystems"},
         {"overrides",
          {{"27", {{"position", {0, -10, 0}}}},
           {"29", {{"position", {4, -2, -26}}}},
           {"39", {{"_isBossLevel", true}}}}}},
        {{"id", 2}, {"template", "templates/level/CameraRig.json"}, {"position", {4, -2, -26}}},
        {{"id", 3}, {"template", "templates/level/InputCanvas.json"}},
        {{"id", 4},
         {"template", "templates/level/StickyWall.json"},
         {"position", {0, 2.8, 0}},
         {"scale", {5, 1.2, 3}}},
        {{"id", 5},
         {"template", "templates/level/KillVolume.json"},
         {"position", {0, -19, 0}},
         {"scale", {120, 2, 8}}},
    });
    int id = 10;
    for (json piece : pieces) {
        piece["id"] = id++;
        objects.push_back(piece);
    }
    return {{"scene", name}, {"kind", "boss"}, {"objects", objects}};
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
    ASSERT_EQ(deaths.size(), 2u) << Show(log);
    std::set<std::string> names;
    for (const json* d : deaths)
        names.insert((*d)["name"].get<std::string>());
    EXPECT_EQ(names, (std::set<std::string>{"BruteLeft", "BruteRight"}));
    EXPECT_LT((*deaths[0])["frame"].get<int>(), (*deaths[1])["frame"].get<int>())
        << "both died in one frame: the test can't tell the first death from the second";

    const auto wins = All(log, "LevelWin");
    ASSERT_EQ(wins.size(), 1u) << Show(log);
    EXPECT_EQ((*wins[0])["frame"], (*deaths[1])["frame"]) << "the level is won when the second boss dies";
    EXPECT_EQ(All(log, "LevelFeild").size(), 0u) << Show(log);
    // Between the two deaths the level goes on: nothing ends it at the first.
    for (size_t i = 0; i < log.size(); ++i)
        if (&log[i] == deaths[0]) {
            for (size_t k = i + 1; k < log.size() && &log[k] != deaths[1]; ++k)
                EXPECT_NE(log[k]["event"], "LevelWin") << Show(log);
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
    ASSERT_GE(heroDeaths.size(), 1u) << Show(log);
    EXPECT_EQ((*heroDeaths[0])["kind"], "PlayerController") << "the hero died first";
    const auto bossDeaths = FoeDeaths(log);
    ASSERT_EQ(bossDeaths.size(), 1u) << "the anvil never killed the brute\n" << Show(log);
    EXPECT_GT((*bossDeaths[0])["frame"].get<int>(), (*heroDeaths[0])["frame"].get<int>());

    const auto lost = All(log, "LevelFeild");
    ASSERT_EQ(lost.size(), 1u) << Show(log);
    EXPECT_EQ((*lost[0])["frame"], (*heroDeaths[0])["frame"]);
    EXPECT_EQ(All(log, "LevelWin").size(), 0u) << "a lost level was won after all\n" << Show(log);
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
    EXPECT_EQ(All(log, "LevelFeild").size(), 0u) << Show(log);
    const auto wins = All(log, "LevelWin");
    ASSERT_EQ(wins.size(), 1u) << Show(log);
    EXPECT_LE((*wins[0])["time"].get<double>(), 120.0);
    const auto deaths = FoeDeaths(log);
    ASSERT_EQ(static_cast<int>(deaths.size()), bosses) << Show(log);
    EXPECT_EQ((*wins[0])["frame"], (*deaths.back())["frame"]) << "won by the last boss's death";
    EXPECT_GE(IndexOf(log, "Tap"), 0) << "the bot played through the touch path";

    std::set<std::string> entered;
    for (const json* e : All(log, "NodeEntered"))
        entered.insert((*e)["node"].get<std::string>());
    for (const std::string& node : scene.nodes)
        EXPECT_TRUE(entered.count(node)) << "no boss went through " << node << "\n" << Show(log);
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
