// The rules that change a skin's card count: the count stays within 0..CardsCount whatever is added,
// a skin unlocks exactly at its requirement, a purchase pays and adds once in one write of the progress
// file, only unlocked skins can be selected, and the card manager's locked and unlocked lists follow the
// progress record live.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/EngineTypes.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "game/Frame/PlatformSelector.h"
#include "game/GameTypes.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Skins/CardManager.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/SkinCard.h"
#include "support/Fields.h"

namespace {

using game::CardsCounter;
using game::ProgressObserver;
using game::SkinType;

// Drives the card-counting rules against a real progress record and its file in a temporary data
// folder. A test plants a held count with Hold, calls CardsCounter, and then compares three views
// of the result: the record in memory, the events logged meanwhile and, where saving matters, the
// JSON read back from disk. The record is one process-wide instance, so the fixture creates it
// after the data folder is set and releases it before that folder is deleted. The last test reads
// the same record through a live CardManager.
class CardRules : public ::testing::Test {
protected:
    CardRules() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-cards-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root);
        game::PlatformSelector::SetLaunchPlatform(game::PlatformType::Android);
        ProgressObserver::CreateProgressObserver();
        // The case tables below count on these numbers: ten cards unlock the skin and one card
        // costs 60 banknotes.
        card.SkinType = SkinType::Skin3;
        card.CardsCount = 10;
        card.CardsPrice = 60;
    }
    ~CardRules() override {
        // Faults, launch skin, progress record and data folder are process-wide. They are undone
        // here rather than in the tests, so that a test stopped halfway by an ASSERT does not pass
        // them on to the next one.
        engine::AtomicWriteFaults::Clear();
        CardsCounter::SetLaunchSkin(std::nullopt);
        ProgressObserver::Release();
        engine::DataFolder::UseDefault();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    ProgressObserver& Progress() { return *ProgressObserver::Instance(); }
    // Writes the count straight into the record, past the range check, the events and the save.
    // That is how a test can start from a count such as 14 of 10.
    void Hold(SkinType skin, int held) { Progress().SkinsInfo[skin] = held; }
    nlohmann::json SavedProgress() const {
        std::ifstream in(_root / "Progress.json");
        std::stringstream s;
        s << in.rdbuf();
        // Parsing throws on a missing or empty file, so a test that expects a saved file fails
        // here if there is none.
        return nlohmann::json::parse(s.str());
    }
    static int SavedCards(const nlohmann::json& p, SkinType skin) {
        // The map is stored as two parallel arrays, with the count for _keys[i] at _values[i]. A
        // skin without an entry gives -1, which cannot be mistaken for a held count of 0.
        const auto& keys = p["SkinsInfo"]["_keys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == static_cast<int>(skin)) return p["SkinsInfo"]["_values"][i].get<int>();
        return -1;
    }

    std::filesystem::path _root;
    game::SkinCard card;
    engine::LogCapture log;
};

TEST_F(CardRules, TheCountStaysWithinItsRangeAndTheSkinUnlocksExactlyAtTheRequirement) {
    struct Case {
        int held, add;
        // expectAdded is the change in the held count, not the amount asked for: 7 + 5 stops at 10
        // and reports 3, and 14 + 0 is pulled back to 10 and reports -4.
        int expectHeld, expectAdded;
        bool unlocked, unlockEvent;
    } cases[] = {
        {9, 1, 10, 1, true, true},           // exactly at the requirement
        {8, 1, 9, 1, false, false},          // one short
        {7, 5, 10, 3, true, true},           // a drop past the requirement stops there
        {10, 4, 10, 0, true, false},         // already complete: nothing added, no second unlock
        {2, -5, 0, -2, false, false},        // never below 0
        {5, INT_MAX, 10, 5, true, true},     // no wrap-around on a huge drop
        {3, INT_MIN, 0, -3, false, false},
        {14, 0, 10, -4, true, false},        // a hand-edited count above the range is brought back in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " + " << c.add);
        Hold(card.SkinType, c.held);
        // A new capture per case, opened after Hold, keeps the counts below to this one Add.
        engine::EventLog::Capture events;
        EXPECT_EQ(CardsCounter::Add(card, c.add), c.expectAdded);
        EXPECT_EQ(card.UnlockedCardsCount(), c.expectHeld);
        EXPECT_EQ(card.Unlocked(), c.unlocked);
        // The event is expected even when nothing was added, as in 10 + 4, where it carries count
        // 0. This is an ASSERT because the next line takes the first entry.
        ASSERT_EQ(events.Count("CardsAdded"), 1);
        const engine::EventEntry& e = *events.All("CardsAdded")[0];
        EXPECT_EQ(std::get<std::string>(*e.Find("skin")), "Skin3");
        // std::get throws if the event holds another type, so the numbers must be logged as
        // int64_t.
        EXPECT_EQ(std::get<int64_t>(*e.Find("count")), c.expectAdded);
        EXPECT_EQ(std::get<int64_t>(*e.Find("held")), c.expectHeld);
        EXPECT_EQ(events.Count("SkinUnlocked"), c.unlockEvent ? 1 : 0);
        EXPECT_EQ(events.Count("SaveWritten"), 0) << "adding cards waits for the next save";
    }
}

TEST_F(CardRules, FillCompletesTheSkinOnce) {
    Hold(card.SkinType, 4);
    engine::EventLog::Capture events;
    // The first call adds the missing 10 - 4 = 6 cards; the second finds the skin complete, adds 0
    // and must not report another unlock.
    EXPECT_EQ(CardsCounter::Fill(card), 6);
    EXPECT_EQ(CardsCounter::Fill(card), 0);
    EXPECT_EQ(card.UnlockedCardsCount(), 10);
    EXPECT_EQ(events.Count("SkinUnlocked"), 1);
}

TEST_F(CardRules, BuyingPaysOnceAndAddsOneCardInOneWrite) {
    struct Case {
        int banknotes, held;
        bool bought;
        bool unlocks;
    } cases[] = {
        {60, 0, true, false},   // exactly the price
        {59, 0, false, false},  // one short
        {500, 9, true, true},   // the last missing card unlocks the skin
        {500, 10, false, false},  // a complete skin sells no more cards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.banknotes << " banknotes, " << c.held << " held");
        Progress()._banknoteCount = c.banknotes;
        Hold(card.SkinType, c.held);
        // Saved before the capture opens, so that this write is not counted and a refused purchase
        // still has a file to be compared with.
        ProgressObserver::Save();
        engine::EventLog::Capture events;
        // CanBuy is asked first because Buy changes its answer: after paying 60 of 60 banknotes
        // the next card is out of reach.
        EXPECT_EQ(CardsCounter::CanBuy(card), c.bought);
        EXPECT_EQ(CardsCounter::Buy(card), c.bought);
        const int banknotes = c.bought ? c.banknotes - card.CardsPrice : c.banknotes;
        const int held = c.bought ? c.held + 1 : c.held;
        EXPECT_EQ(Progress().BanknoteCount(), banknotes);
        EXPECT_EQ(card.UnlockedCardsCount(), held);
        EXPECT_EQ(events.Count("SaveWritten"), c.bought ? 1 : 0);
        EXPECT_EQ(events.Count("SkinUnlocked"), c.unlocks ? 1 : 0);
        // The file holds the payment and the card together, or neither.
        const nlohmann::json saved = SavedProgress();
        EXPECT_EQ(saved["_banknoteCount"], banknotes);
        EXPECT_EQ(SavedCards(saved, card.SkinType), held);
    }
}

TEST_F(CardRules, AFailedWriteOfAPurchaseLeavesTheFileWithNeitherThePaymentNorTheCard) {
    Progress()._banknoteCount = 100;
    Hold(card.SkinType, 2);
    ProgressObserver::Save();
    // The function is asked at the stages of a write, and a nonzero result makes that stage fail.
    // Failing at the rename means the new contents never take the old file's place, so 100
    // banknotes and 2 cards must still be read.
    engine::AtomicWriteFaults::Set([](engine::WriteStage s) { return s == engine::WriteStage::Rename ? 5 : 0; });
    CardsCounter::Buy(card);
    engine::AtomicWriteFaults::Clear();
    const nlohmann::json saved = SavedProgress();
    EXPECT_EQ(saved["_banknoteCount"], 100);
    EXPECT_EQ(SavedCards(saved, card.SkinType), 2);
}

TEST_F(CardRules, OnlyAnUnlockedSkinIsSelectedAndTheChoiceIsSaved) {
    Hold(card.SkinType, 9);
    engine::EventLog::Capture events;
    EXPECT_FALSE(CardsCounter::Select(card));
    EXPECT_EQ(Progress().LastChoosenSkin, SkinType::DefaultHero);
    Hold(card.SkinType, 10);
    EXPECT_TRUE(CardsCounter::Select(card));
    EXPECT_EQ(Progress().LastChoosenSkin, SkinType::Skin3);
    EXPECT_EQ(events.Count("SkinSelected"), 1);
    // The choice is stored as the enum's number, so renumbering SkinType would change what
    // existing progress files mean.
    EXPECT_EQ(SavedProgress()["LastChoosenSkin"], 3);
    // The choice survives a new run of the game.
    ProgressObserver::Release();
    ProgressObserver::CreateProgressObserver();
    EXPECT_EQ(Progress().LastChoosenSkin, SkinType::Skin3);
    EXPECT_EQ(CardsCounter::HeroSkin(), SkinType::Skin3);
    // A skin given for one run is worn without touching the saved choice.
    CardsCounter::SetLaunchSkin(SkinType::Skin12);
    // HeroSkin prefers the launch skin to the saved one for as long as it is set; the fixture's
    // destructor clears it.
    EXPECT_EQ(CardsCounter::HeroSkin(), SkinType::Skin12);
    EXPECT_EQ(Progress().LastChoosenSkin, SkinType::Skin3);
}

TEST_F(CardRules, TheCardManagerListsLockedAndUnlockedCardsLiveInListOrder) {
    engine::Runtime runtime;
    runtime.CreateScene("cards");
    std::vector<engine::Asset<game::SkinCard>> cards;
    // Deliberately not in enum order, so a manager that sorted its cards by skin would fail the
    // list comparisons.
    for (SkinType s : {SkinType::Skin2, SkinType::DefaultHero, SkinType::Skin5, SkinType::Skin1}) {
        auto c = std::make_shared<game::SkinCard>();
        c->SkinType = s;
        c->CardsCount = 10;
        cards.emplace_back(c);
    }
    engine::GameObject* go = engine::GameObject::Create("CardManager");
    auto* manager = go->AddComponent<game::CardManager>();
    // The Android list is the one to fill because the fixture launches as Android.
    support::SetField(manager, "_androidSkinCards", cards);
    manager->Init();
    auto skins = [](const std::vector<const game::SkinCard*>& list) {
        std::vector<SkinType> out;
        for (const auto* c : list) out.push_back(c->SkinType);
        return out;
    };
    // Zeroes the skins 0 to 12 first, so that cards given to a new record cannot unlock one
    // unnoticed.
    for (int s = 0; s < 13; ++s) Hold(static_cast<SkinType>(s), 0);
    Hold(SkinType::DefaultHero, 10);
    Hold(SkinType::Skin5, 9);
    EXPECT_EQ(skins(manager->GetLockedCards()), (std::vector{SkinType::Skin2, SkinType::Skin5, SkinType::Skin1}));
    EXPECT_EQ(skins(manager->GetUnlockedCards()), (std::vector{SkinType::DefaultHero}));
    // Only the record changes and Init is not called again, so lists worked out once in Init would
    // fail here.
    Hold(SkinType::Skin5, 10);
    EXPECT_EQ(skins(manager->GetLockedCards()), (std::vector{SkinType::Skin2, SkinType::Skin1}));
    EXPECT_EQ(skins(manager->GetUnlockedCards()), (std::vector{SkinType::DefaultHero, SkinType::Skin5}));
    EXPECT_EQ(manager->GetCard(SkinType::Skin1).SkinType, SkinType::Skin1);
    // Skin9 has a count in the record but no card in the list, and that must throw rather than
    // return some other card.
    EXPECT_THROW(manager->GetCard(SkinType::Skin9), std::runtime_error);
}

}  // namespace
