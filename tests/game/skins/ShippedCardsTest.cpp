// The shipped cards against the shipped economy: every skin has a card, the carousel lists them cheapest
// first, the first skin is owned from the start, the next one is within reach of the first ten won
// levels' rewards, and the last one is a long goal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

const std::filesystem::path kContent = std::filesystem::path(RAGLINE_SOURCE_DIR) / "content";

json Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

/// The finish reward of a won level, by the shipped table.
int FinishReward(const json& table, int level) {
    for (const json& band : table["fields"]["Presset"])
        if (level >= band["Levels"]["Min"].get<int>() && level <= band["Levels"]["Max"].get<int>())
            return band["Value"].get<int>();
    return 0;
}

int RewardsOfLevels(int from, int to) {
    const json table = Read(kContent / "settings" / "LevelFinishRewards.json");
    int sum = 0;
    for (int level = from; level <= to; ++level) sum += FinishReward(table, level);
    return sum;
}

struct Card {
    int skin, count, price;
    int Cost() const { return count * price; }
};

std::vector<Card> CarouselCards(const char* list) {
    const json start = Read(kContent / "scenes" / "Start.json");
    std::vector<Card> cards;
    // The card manager's lists sit somewhere in the scene's object tree.
    std::function<void(const json&)> walk = [&](const json& j) {
        if (j.is_object()) {
            if (j.contains("type") && j["type"] == "CardManager")
                for (const json& ref : j[list]) {
                    const json c = Read(kContent / ref["asset"].get<std::string>())["fields"];
                    cards.push_back({c["SkinType"].get<int>(), c["CardsCount"].get<int>(), c["CardsPrice"].get<int>()});
                }
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const json& v : j) walk(v);
        }
    };
    walk(start);
    return cards;
}

TEST(ShippedCards, EverySkinHasOneCardAndTheCarouselGoesFromCheapToDear) {
    for (const char* list : {"_androidSkinCards", "_iosSkinCards"}) {
        SCOPED_TRACE(list);
        const std::vector<Card> cards = CarouselCards(list);
        ASSERT_EQ(cards.size(), 13u);
        std::set<int> skins;
        for (const Card& c : cards) skins.insert(c.skin);
        EXPECT_EQ(skins.size(), 13u) << "a skin is listed twice";
        // The first skin is given with 10 cards: it must be owned from the start.
        EXPECT_EQ(cards[0].skin, 0);
        EXPECT_LE(cards[0].count, 10);
        for (size_t i = 2; i < cards.size(); ++i)
            EXPECT_GT(cards[i].Cost(), cards[i - 1].Cost()) << "skin " << cards[i].skin << " after " << cards[i - 1].skin;
    }
}

TEST(ShippedCards, TheFirstNewSkinComesWithinTenLevelsAndTheLastTakesWeeks) {
    const std::vector<Card> cards = CarouselCards("_androidSkinCards");
    ASSERT_GE(cards.size(), 3u);
    // Bought with the finish rewards alone (drops and pick-ups come on top).
    EXPECT_LE(cards[1].Cost(), RewardsOfLevels(1, 10));
    // The dearest skin alone outlasts 150 won levels' rewards, all of them together 300.
    EXPECT_GT(cards.back().Cost(), RewardsOfLevels(1, 150));
    int all = 0;
    for (const Card& c : cards) all += c.Cost();
    EXPECT_GT(all, RewardsOfLevels(1, 300));
}

}  // namespace
