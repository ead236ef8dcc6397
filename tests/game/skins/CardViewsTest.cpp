// The card views on live components: a reward drop and its multiplication held within the card's
// range while the "+N" still shows the whole drop, the fill landing exactly on the held fraction, and
// the reward screen's choice of skins (none when every skin is unlocked).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Frame/PlatformSelector.h"
#include "game/GameTypes.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Skins/CardsReward.h"
#include "game/Skins/FinishSkinPanel.h"
#include "game/Skins/SkinCard.h"
#include "support/Fields.h"

namespace {

using game::ProgressObserver;
using game::SkinType;

// Runs the reward-screen card on a live scene and checks its texts, its fill and the progress
// record behind it. View builds the component with the text and image children it writes to, Init
// ties it to a card, SetRewardCount and Multiply change the record, and Frames lets the fill
// animation run. The skin choice at the end is tested apart from the scene, by repeated random
// draws.
class CardViews : public ::testing::Test {
protected:
    CardViews() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-views-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root);
        game::PlatformSelector::SetLaunchPlatform(game::PlatformType::Android);
        ProgressObserver::CreateProgressObserver();
        runtime.CreateScene("card views");
    }
    ~CardViews() override {
        // This body runs before the members are destroyed, so the runtime and its components
        // outlive the progress record and must not count on it while they are torn down.
        ProgressObserver::Release();
        engine::DataFolder::UseDefault();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    /// A reward-screen card with its texts and fills.
    game::FinishSkinPanel* View() {
        engine::GameObject* go = engine::GameObject::Create("Card");
        auto* view = go->AddComponent<game::FinishSkinPanel>();
        auto child = [go](const char* name) {
            engine::GameObject* c = engine::GameObject::Create(name);
            c->transform()->SetParent(go->transform());
            return c;
        };
        reward = child("Reward")->AddComponent<engine::Text>();
        count = child("Count")->AddComponent<engine::Text>();
        fill = child("Fill")->AddComponent<engine::Image>();
        // The fields are found by name, so these strings must keep the component's own spelling,
        // "_kardsCount" included.
        support::SetField(view, "RewardCardsCount", engine::Ref<engine::Text>(reward));
        support::SetField(view, "_kardsCount", engine::Ref<engine::Text>(count));
        support::SetField(view, "_fillKardImage", engine::Ref<engine::Image>(fill));
        return view;
    }
    void Hold(SkinType skin, int held) { ProgressObserver::Instance()->SkinsInfo[skin] = held; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick(1.0f / 60.0f);
    }

    std::filesystem::path _root;
    engine::Runtime runtime;
    engine::Text* reward = nullptr;
    engine::Text* count = nullptr;
    engine::Image* fill = nullptr;
    engine::LogCapture log;
};

TEST_F(CardViews, ADropPastTheRequirementStopsThereButShowsTheWholeDrop) {
    game::SkinCard card;
    card.SkinType = SkinType::Skin4;
    card.CardsCount = 20;
    // Equal bounds turn the random drop into a fixed one of 3 cards.
    card.MinKardsReward = card.MaxKardsReward = 3;
    Hold(card.SkinType, 19);
    game::FinishSkinPanel* view = View();
    view->Init(card, nullptr, nullptr);
    // Draws the drop and adds it to the record in the same call: 19 + 3 is held at 20, while the
    // text keeps the drawn 3.
    view->SetRewardCount();
    EXPECT_EQ(reward->GetText(), "+3");
    EXPECT_EQ(card.UnlockedCardsCount(), 20);
    view->UpdateCard(-1, false);
    EXPECT_EQ(count->GetText(), "20/20");
}

TEST_F(CardViews, ATripledDropIsAddedOnTopOfTheDrop) {
    game::SkinCard card;
    card.SkinType = SkinType::Skin6;
    card.CardsCount = 20;
    card.MinKardsReward = card.MaxKardsReward = 2;
    Hold(card.SkinType, 5);
    game::FinishSkinPanel* view = View();
    view->Init(card, nullptr, nullptr);
    view->SetRewardCount();
    // The 2 cards of the drop are already in the record, and multiplying adds another 2 * 3 = 6.
    // RewardCards and the text then give those 6, not the total of 8.
    view->Multiply(3);
    EXPECT_EQ(card.UnlockedCardsCount(), 13);  // 5 + 2 + 6
    EXPECT_EQ(reward->GetText(), "+6");
    EXPECT_EQ(view->RewardCards(), 6);
}

TEST_F(CardViews, TheFillRisesFromEmptyAndLandsExactlyOnTheHeldFraction) {
    game::SkinCard card;
    card.SkinType = SkinType::Skin2;
    card.CardsCount = 12;
    Hold(card.SkinType, 5);
    game::FinishSkinPanel* view = View();
    view->Init(card, nullptr, nullptr);
    EXPECT_EQ(count->GetText(), "5/12");
    // No frame has run yet, so the image must not already stand at its final 5/12.
    EXPECT_LT(fill->FillAmount(), 5.0f / 12.0f) << "a new view fills up from empty";
    Frames(3);
    EXPECT_GT(view->CurrentFill(), 0.0f);
    // Within two seconds, not the minutes the growing speed alone would take.
    Frames(120);
    // An exact comparison: the last step has to set the target itself, since a fill that merely
    // creeps towards it may stop a rounding error away. The 123 frames so far make about 2.05
    // seconds.
    EXPECT_EQ(view->CurrentFill(), 5.0f / 12.0f);
    EXPECT_EQ(fill->FillAmount(), 5.0f / 12.0f);
}

TEST(CardsRewardChoice, TakesBetweenMinAndMaxDistinctLockedCards) {
    std::vector<game::SkinCard> pool(6);
    for (size_t i = 0; i < pool.size(); ++i) pool[i].SkinType = static_cast<SkinType>(i + 1);
    struct Case {
        // least and most are the smallest and largest number of cards seen over all rounds, not
        // limits for a single draw.
        int locked, min, max, least, most;
    } cases[] = {
        {0, 1, 3, 0, 0},  // every skin unlocked: no cards shown
        {1, 1, 3, 1, 1},  // one locked skin: exactly one card
        {6, 2, 2, 2, 2},
        {2, 3, 5, 2, 2},  // both bounds held within what is locked
        {6, 1, 3, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << " locked, " << c.min << ".." << c.max);
        std::vector<const game::SkinCard*> locked;
        // The list points into pool, which must therefore not be resized while it is in use.
        for (int i = 0; i < c.locked; ++i) locked.push_back(&pool[static_cast<size_t>(i)]);
        std::set<int> sizes;
        // For 1..3 both ends have to turn up. If the three sizes are equally likely, 40 rounds
        // miss a given one with a chance of (2/3)^40, about one in ten million.
        for (int round = 0; round < 40; ++round) {
            const auto chosen = game::CardsReward::ChooseCards(locked, c.min, c.max);
            const std::set<const game::SkinCard*> distinct(chosen.begin(), chosen.end());
            // A set drops repeats, so equal sizes mean that no card was chosen twice.
            EXPECT_EQ(distinct.size(), chosen.size());
            for (const auto* card : chosen) EXPECT_NE(std::find(locked.begin(), locked.end(), card), locked.end());
            sizes.insert(static_cast<int>(chosen.size()));
        }
        // The set is ordered and gets a size in every round, even 0 for an empty choice, so its
        // first and last elements exist.
        EXPECT_EQ(*sizes.begin(), c.least);
        EXPECT_EQ(*sizes.rbegin(), c.most);
    }
}

}  // namespace
