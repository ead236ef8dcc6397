// The hero's skin in whole runs: the bot wins the designed levels in every skin (`--skin N`), the
// selected skin dresses the hero from the start scene on and is still worn by a later run, and a skin
// given for one run leaves the saved choice alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenarios/ScenarioLevel.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

class SkinScenario : public ::testing::Test, protected ScenarioRun {
protected:
    SkinScenario() : ScenarioRun("ragline_skins_") {}

    json ReadProgress() const {
        std::ifstream in(Dir() / "data" / "Progress.json");
        return json::parse(in);
    }
    void WriteProgress(const json& p) const { std::ofstream(Dir() / "data" / "Progress.json") << p.dump(2); }
    static void SetCards(json& p, int skin, int held) {
        auto& keys = p["SkinsInfo"]["_keys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == skin) p["SkinsInfo"]["_values"][i] = held;
    }
    static std::vector<std::string> Spawned(const Log& log) {
        std::vector<std::string> skins;
        for (const json* e : All(log, "HeroSpawned")) skins.push_back((*e)["skin"]);
        return skins;
    }
};

TEST_F(SkinScenario, TheBotWinsTheDesignedLevelsInEverySkin) {
    const auto levels = Scenes("regular");
    ASSERT_FALSE(levels.empty());
    // Every skin plays one level and the levels take turns, so each level is won in some skins and
    // each skin wins some level.
    for (int skin = 0; skin <= 12; ++skin) {
        const auto& [index, name] = levels[static_cast<size_t>(skin) % levels.size()];
        SCOPED_TRACE(name + " in skin " + std::to_string(skin));
        Result r = Play("--autoplay --seconds 120 --skin " + std::to_string(skin) + " --scene " + std::to_string(index));
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string expect = skin == 0 ? "DefaultHero" : "Skin" + std::to_string(skin);
        const auto spawned = Spawned(r.log);
        ASSERT_FALSE(spawned.empty()) << Show(r.log);
        EXPECT_EQ(spawned.front(), expect);
        EXPECT_EQ(Count(r.log, "LevelFeild"), 0) << Show(r.log);
        const auto wins = All(r.log, "LevelWin");
        ASSERT_EQ(wins.size(), 1u) << Show(r.log);
        EXPECT_LE((*wins[0])["time"].get<double>(), 120.0);
    }
}

TEST_F(SkinScenario, TheSelectedSkinIsWornInTheLevelsAndByALaterRun) {
    // A first short run creates the progress; then the player owns and has selected Skin2.
    ASSERT_EQ(Play("--seconds 1").code, 0);
    json p = ReadProgress();
    ASSERT_EQ(p["LastChoosenSkin"], 0);
    SetCards(p, 2, 12);
    p["LastChoosenSkin"] = 2;
    WriteProgress(p);

    Result r = Play("--autoplay --seconds 40");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_GE(Count(r.log, "LevelWin"), 1) << Show(r.log);
    const auto spawned = Spawned(r.log);
    ASSERT_GE(spawned.size(), 2u) << "a hero in the first level and one in the next\n" << Show(r.log);
    for (const std::string& s : spawned) EXPECT_EQ(s, "Skin2");
    EXPECT_EQ(ReadProgress()["LastChoosenSkin"], 2);

    // A run in another skin wears it, and the saved choice is still Skin2 afterwards.
    r = Play("--seconds 2 --skin 7");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_FALSE(Spawned(r.log).empty());
    EXPECT_EQ(Spawned(r.log).front(), "Skin7");
    EXPECT_EQ(ReadProgress()["LastChoosenSkin"], 2);
    r = Play("--seconds 2");
    ASSERT_FALSE(Spawned(r.log).empty());
    EXPECT_EQ(Spawned(r.log).front(), "Skin2");
}

TEST_F(SkinScenario, ABadSkinNumberIsRefusedWithAMessage) {
    Result r = Play("--seconds 1 --skin 13");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--skin"), std::string::npos) << r.err;
}

}  // namespace
