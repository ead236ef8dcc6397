// The shop and the cases in whole runs (headless, the event log and the saved progress): a card bought
// for banknotes is paid once and added once in one write, the last missing card unlocks, selects and
// dresses the hero; too few banknotes buy nothing; a won level with five keys opens the case screen,
// which spends three keys, keeps the other two and offers three more cases for an advertisement when
// one is ready; a skin chosen in the shop is saved and worn by the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenarios/ScenarioLevel.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

class ShopScenario : public ::testing::Test, protected ScenarioRun {
protected:
    ShopScenario() : ScenarioRun("ragline_shop_") {}

    json ReadProgress() const { return ReadJson(Dir() / "data" / "Progress.json"); }
    void WriteProgress(const json& p) const { std::ofstream(Dir() / "data" / "Progress.json") << p.dump(2); }
    /// A first short run makes the saves; the progress is then set up as the test needs it.
    json FreshProgress() {
        EXPECT_EQ(Play("--seconds 1").code, 0);
        return ReadProgress();
    }
    static void SetCards(json& p, int skin, int held) {
        auto& keys = p["SkinsInfo"]["_keys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == skin) p["SkinsInfo"]["_values"][i] = held;
    }
    static int HeldIn(const json& p, int skin) {
        const auto& keys = p["SkinsInfo"]["_keys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == skin) return p["SkinsInfo"]["_values"][i];
        return -1;
    }
    /// Index of the first event from `from` on that matches.
    template <class F>
    static int Find(const Log& log, F&& match, size_t from = 0) {
        for (size_t i = from; i < log.size(); ++i)
            if (match(log[i])) return static_cast<int>(i);
        return -1;
    }
    static bool IsCurrency(const json& e, const std::string& type, int amount) {
        return e["event"] == "CurrencyAdded" && e["type"] == type && e["amount"] == amount;
    }
};

TEST_F(ShopScenario, TheLastMissingCardIsPaidOnceAddedOnceInOneWriteAndDressesTheHero) {
    json p = FreshProgress();
    p["_banknoteCount"] = 130;  // one card of Skin1 (60) and not one of Skin2 (80) after it
    SetCards(p, 1, 7);          // Skin1 needs 8
    WriteProgress(p);
    Result r = Play("--autoplay --seconds 6");
    ASSERT_EQ(r.code, 0) << r.err;

    // Exactly one purchase before the level starts: 60 banknotes, one card, the skin unlocked at 8.
    const int started = IndexOf(r.log, "LevelStarted");
    ASSERT_GE(started, 0) << Show(r.log);
    int payments = 0;
    for (int i = 0; i < started; ++i)
        if (r.log[i]["event"] == "CurrencyAdded" && r.log[i]["type"] == "Banknote") ++payments;
    EXPECT_EQ(payments, 1) << Show(r.log);
    const int paid = Find(r.log, [](const json& e) { return IsCurrency(e, "Banknote", -60); });
    ASSERT_GE(paid, 0) << Show(r.log);
    EXPECT_EQ(r.log[paid]["balance"], 70);
    const int added =
        Find(r.log, [](const json& e) { return e["event"] == "CardsAdded" && e["skin"] == "Skin1"; });
    ASSERT_GT(added, paid);
    EXPECT_EQ(r.log[added]["count"], 1);
    EXPECT_EQ(r.log[added]["held"], 8);
    EXPECT_EQ(Count(r.log, "SkinUnlocked"), 1);
    // Payment and card reach the file together: no save between them.
    for (int i = paid; i < added; ++i)
        EXPECT_NE(r.log[i]["event"], "SaveWritten") << Show(r.log);
    const int saved = IndexOf(r.log, "SaveWritten", added);
    ASSERT_GE(saved, 0);
    EXPECT_EQ(r.log[saved]["file"], "Progress.json");

    // Unlocked, it is selected and worn at once: the hero is spawned again in it.
    const int selected =
        Find(r.log, [](const json& e) { return e["event"] == "SkinSelected" && e["skin"] == "Skin1"; });
    EXPECT_GT(selected, added);
    const int dressed = Find(
        r.log, [](const json& e) { return e["event"] == "HeroSpawned" && e["skin"] == "Skin1"; }, added);
    EXPECT_GT(dressed, added) << Show(r.log);
    EXPECT_LT(dressed, started);

    const json after = ReadProgress();
    EXPECT_EQ(HeldIn(after, 1), 8);
    EXPECT_EQ(after["LastChoosenSkin"], 1);
}

TEST_F(ShopScenario, TooFewBanknotesBuyNothing) {
    json p = FreshProgress();
    p["_banknoteCount"] = 59;  // the cheapest locked card costs 60
    WriteProgress(p);
    Result r = Play("--autoplay --seconds 4");
    ASSERT_EQ(r.code, 0) << r.err;
    const int started = IndexOf(r.log, "LevelStarted");
    ASSERT_GE(started, 0) << Show(r.log);
    for (int i = 0; i < started; ++i) EXPECT_NE(r.log[i]["event"], "CurrencyAdded") << Show(r.log);
    // Nothing is bought at all; the only banknotes that move are the level's pick-ups, paid in.
    int picked = 0;
    for (const json& e : r.log) {
        EXPECT_NE(e["event"], "CardsAdded") << Show(r.log);
        if (e["event"] == "CurrencyAdded" && e["type"] == "Banknote") {
            EXPECT_GT(e["amount"].get<int>(), 0) << e.dump();
            picked += e["amount"].get<int>();
        }
    }
    EXPECT_EQ(ReadProgress()["_banknoteCount"], 59 + picked);
}

struct CaseRun {
    const char* ads;
    bool refill;  // a case advertisement is ready, so three more cases follow the first three
};

class CaseScreen : public ShopScenario, public ::testing::WithParamInterface<CaseRun> {};

TEST_P(CaseScreen, AWinWithFiveKeysSpendsThreeKeepsTwoAndRefillsForAnAdvertisement) {
    json p = FreshProgress();
    p["_keysCount"] = 5;
    WriteProgress(p);
    Result r = Play(std::string("--autoplay --seconds 30 --ads ") + GetParam().ads);
    ASSERT_EQ(r.code, 0) << r.err;
    const int shown = IndexOf(r.log, "CaseScreenShown");
    ASSERT_GE(shown, 0) << Show(r.log);
    EXPECT_GT(shown, IndexOf(r.log, "LevelWin"));
    EXPECT_EQ(r.log[shown]["keys"], 5);
    EXPECT_EQ(r.log[shown]["opens"], 3);
    const int left = IndexOf(r.log, "SceneLoaded", static_cast<size_t>(shown));
    ASSERT_GT(left, shown) << "the case screen leads on to the next level\n" << Show(r.log);

    // Three keys are spent, one per case, and the other two stay.
    std::vector<int> balances;
    int opened = 0;
    for (int i = shown; i < left; ++i) {
        const json& e = r.log[i];
        if (IsCurrency(e, "Key", -1)) balances.push_back(e["balance"]);
        if (e["event"] == "CaseOpened") {
            ++opened;
            // A case of cards drops its card's range on a locked skin and never past its requirement.
            if (e["content"] == "cards") {
                const int cards = Find(
                    r.log,
                    [&](const json& c) { return c["event"] == "CardsAdded" && c["skin"] == e["skin"]; },
                    static_cast<size_t>(shown));
                ASSERT_GE(cards, 0);
                EXPECT_EQ(r.log[cards]["count"], e["count"]);
                EXPECT_GE(e["count"].get<int>(), 1);
            } else {
                EXPECT_EQ(e["content"], "banknotes");
                EXPECT_EQ(e["count"].get<int>() % 10, 0);
            }
        }
    }
    EXPECT_EQ(balances, (std::vector<int>{4, 3, 2})) << Show(r.log);
    EXPECT_EQ(Count(r.log, "CasesRefilled"), GetParam().refill ? 1 : 0);
    EXPECT_EQ(opened, GetParam().refill ? 6 : 3) << Show(r.log);
    // The two keys left are in the file, with nothing given back twice.
    const json after = ReadProgress();
    EXPECT_GE(after["_keysCount"].get<int>(), 2);
    int keyGains = 0;
    for (int i = shown; i < left; ++i)
        if (r.log[i]["event"] == "CurrencyAdded" && r.log[i]["type"] == "Key" &&
            r.log[i]["amount"].get<int>() > 0)
            ++keyGains;
    EXPECT_EQ(keyGains, 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, CaseScreen, ::testing::Values(CaseRun{"demo", true}, CaseRun{"offline", false}),
                         [](const auto& info) { return std::string(info.param.ads); });

TEST_F(ShopScenario, FewerThanThreeKeysOpenNoCaseScreenAndTheNextButtonGoesOn) {
    json p = FreshProgress();
    p["_keysCount"] = 1;  // the screen needs three; the first level's key pick-up makes two at most
    WriteProgress(p);
    Result r = Play("--autoplay --seconds 14");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_GE(Count(r.log, "LevelWin"), 1) << Show(r.log);
    EXPECT_EQ(Count(r.log, "CaseScreenShown"), 0);
    EXPECT_GE(Count(r.log, "SceneLoaded"), 3) << "start scene, level 1, level 2\n" << Show(r.log);
}

TEST_F(ShopScenario, ASkinChosenInTheShopIsSavedAndWornByTheNextRun) {
    json p = FreshProgress();
    SetCards(p, 2, 12);  // Skin2 is unlocked: the second card of the carousel, right of the worn one
    WriteProgress(p);
    // A tap on the card right of the middle one (540 x 960 screen, from its top left), which brings
    // it to the middle; a second tap there later picks the locked Skin1 that is then on its right.
    const std::string script = R"({"at": 1.5, "action": "down", "screen": [428, 653]})"
                               "\n"
                               R"({"at": 1.55, "action": "up", "screen": [428, 653]})"
                               "\n"
                               R"({"at": 3.0, "action": "down", "screen": [428, 653]})"
                               "\n"
                               R"({"at": 3.05, "action": "up", "screen": [428, 653]})"
                               "\n";
    Result r = Play("--seconds 4", script);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Count(r.log, "LevelStarted"), 0) << "a tap on the shop starts no level\n" << Show(r.log);
    const int selected =
        Find(r.log, [](const json& e) { return e["event"] == "SkinSelected" && e["skin"] == "Skin2"; });
    ASSERT_GE(selected, 0) << Show(r.log);
    // The hero changes clothes at once: it came in as the default hero and is spawned again in Skin2.
    const auto heroes = All(r.log, "HeroSpawned");
    ASSERT_EQ(heroes.size(), 2u) << Show(r.log);
    EXPECT_EQ((*heroes[0])["skin"], "DefaultHero");
    EXPECT_EQ((*heroes[1])["skin"], "Skin2");
    EXPECT_EQ((*heroes[1])["frame"], r.log[selected]["frame"]);
    // The locked Skin1 shows its offer but leaves the hero and the choice as they were.
    const auto chosen = All(r.log, "ShopCardChosen");
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ((*chosen.back())["skin"], "Skin1") << Show(r.log);
    EXPECT_EQ((*chosen.back())["unlocked"], false);
    EXPECT_EQ(Count(r.log, "SkinSelected"), 1) << Show(r.log);
    EXPECT_EQ(ReadProgress()["LastChoosenSkin"], 2);

    // The next run starts in it, and its shop has it selected.
    r = Play("--seconds 1");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto spawned = All(r.log, "HeroSpawned");
    ASSERT_FALSE(spawned.empty()) << Show(r.log);
    EXPECT_EQ((*spawned.front())["skin"], "Skin2");
    const int shop = IndexOf(r.log, "ShopShown");
    ASSERT_GE(shop, 0);
    EXPECT_EQ(r.log[shop]["selected"], 1) << "unlocked skins first: DefaultHero, then Skin2";
}

}  // namespace
