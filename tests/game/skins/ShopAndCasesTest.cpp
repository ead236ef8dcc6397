// The shop's carousel and the cases on live components: the carousel snaps to the card at or after
// where it was let go and a centred card stays centred; a case pool holds cards of at most the
// allowed number of locked skins and banknotes up to six; a case that costs a key opens only with
// one and spends exactly one, a free one never does, an open one takes no more taps; a case of
// cards drops its range on the skin without passing the requirement, a skin case completes the skin,
// both written at once; the one-skin case picks among the least collected skins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/content/EngineTypes.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Frame/PlatformSelector.h"
#include "game/GameTypes.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Rewrds/BanknoteReward.h"
#include "game/Skins/CaseContent.h"
#include "game/Skins/OpenCaseButton.h"
#include "game/Skins/OpencaseRewardPanel.h"
#include "game/Skins/ScrollRectSelecter.h"
#include "game/Skins/SkinCard.h"
#include "game/Skins/SkinPanelOpenCase.h"
#include "game/Skins/SkinReward.h"
#include "support/Fields.h"

namespace {

using game::ProgressObserver;
using game::SkinType;

// Exercises the shop's carousel and the opening of cases on live components, with a real progress
// record in a temporary data folder. Ui builds bare interface objects, BanknoteCase and CardCase
// put together the smallest case that can open, and the tests then tap or open it and read the
// record, the events and the saved file. Opening acts on the record at once, while delays and
// movement need Frames. The pool and least-collected choices are checked on plain lists of cards,
// without opening a case.
class ShopAndCases : public ::testing::Test {
protected:
    ShopAndCases() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-cases-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root);
        game::PlatformSelector::SetLaunchPlatform(game::PlatformType::Android);
        ProgressObserver::CreateProgressObserver();
        runtime.CreateScene("cases");
    }
    ~ShopAndCases() override {
        // The scene's components live in the runtime member, which is destroyed after this body,
        // so they outlive the progress record and must not need it while they are torn down.
        ProgressObserver::Release();
        engine::DataFolder::UseDefault();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Tick(1.0f / 60.0f);
    }
    static ProgressObserver& Progress() { return *ProgressObserver::Instance(); }
    static engine::GameObject* Ui(const char* name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        if (parent) go->transform()->SetParent(parent, false);
        return go;
    }
    /// A case whose content is a banknote prize (no prize table: it pays nothing, but opens).
    game::OpenCaseButton* BanknoteCase(bool keys) {
        engine::GameObject* go = Ui("Case");
        // The tap object has to be the first child, because the button's field is set from
        // Children()[0].
        Ui("Tap", go->transform());
        auto* button = go->AddComponent<game::OpenCaseButton>();
        support::SetField(button, "_buttonObject",
                          engine::Ref<engine::GameObject>(go->transform()->Children()[0]->gameObject()));
        // Half a second is 30 frames of 1/60 s, which the 40 frames run by the key test cover.
        support::SetField(button, "_showDelay", 0.5f);
        auto* prize = Ui("Prize")->AddComponent<game::BanknoteReward>();
        prize->Init(go->transform());
        button->Init(prize, prize);
        // Decides whether opening this case costs a key.
        button->SetKeysAddiction(keys);
        return button;
    }
    /// A case view that drops cards (or completes a skin) with its "+N" text.
    template <class T>
    T* CardCase(const game::SkinCard& card, engine::Text** added) {
        engine::GameObject* go = Ui("CardCase");
        *added = Ui("Added", go->transform())->AddComponent<engine::Text>();
        T* view = go->AddComponent<T>();
        // The cast hands SetField the base class, whichever view type T is.
        support::SetField(static_cast<game::SkinPanelBase*>(view), "RewardCardsCount",
                          engine::Ref<engine::Text>(*added));
        view->InitForCase(card);
        // The qualified name picks SkinPanelOpenCase's own Init whatever T is, even if T hides or
        // overrides it.
        view->game::SkinPanelOpenCase::Init(Ui("Holder")->transform());
        return view;
    }
    // Tells only that the file exists, so a test that opens several cases must delete it before
    // the next one.
    bool Saved() const { return std::filesystem::exists(_root / "Progress.json"); }

    std::filesystem::path _root;
    engine::Runtime runtime;
    engine::LogCapture log;
    // Records for the whole life of the fixture, so tests that count events clear it first.
    engine::EventLog::Capture events;
};

TEST_F(ShopAndCases, TheCarouselSnapsToTheCardAtOrAfterTheReleaseAndKeepsACentredCard) {
    struct Case {
        // With n cards, card k is centred at k / (n - 1), so five cards sit at 0, 0.25, 0.5, 0.75
        // and 1. A release at 0.25 stays on card 1, while 0.26 goes on to card 2. Positions
        // outside 0..1 end on the first or last card, and a single card gives 0 for any position,
        // although n - 1 is 0 there.
        int cards;
        float released;
        int card;
    } cases[] = {
        {5, 0.0f, 0},  {5, -0.3f, 0}, {5, 0.01f, 1}, {5, 0.25f, 1}, {5, 0.26f, 2}, {5, 0.74f, 3},
        {5, 0.76f, 4}, {5, 1.0f, 4},  {5, 1.4f, 4},  {1, 0.6f, 0},  {2, 0.3f, 1},  {13, 0.5f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards, released at " << c.released);
        engine::GameObject* view = Ui("Carousel");
        view->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 300});
        engine::GameObject* content = Ui("Cards", view->transform());
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({200, 280});
        grid->SetSpacing({20, 0});
        // The cards are in place before UpdateScale runs, after which ChildsCount must match them.
        for (int i = 0; i < c.cards; ++i)
            Ui("Card", content->transform());
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content->GetComponent<engine::RectTransform>());
        auto* carousel = view->AddComponent<game::ScrollRectSelecter>();
        carousel->UpdateScale();
        ASSERT_EQ(carousel->ChildsCount(), c.cards);
        // Going to the next card is a rounding up, which needs some tolerance: a centred position
        // that came out a hair above its card's number would otherwise move one card on. The loop
        // below checks this for all cards.
        EXPECT_EQ(carousel->IndexAt(c.released), c.card);
        // The card in the middle stays there when the carousel is let go without moving it.
        for (int k = 0; k < c.cards; ++k)
            EXPECT_EQ(carousel->IndexAt(carousel->PositionOf(k)), k) << "card " << k;
        // The cases share one scene, so the finished carousel is removed at once rather than left
        // beside the next.
        engine::Object::DestroyImmediate(view);
    }
}

TEST_F(ShopAndCases, TheCarouselMovesToACardAndLandsWithItInTheMiddle) {
    engine::GameObject* view = Ui("Carousel");
    view->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 300});
    engine::GameObject* content = Ui("Cards", view->transform());
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({200, 280});
    grid->SetSpacing({20, 0});
    for (int i = 0; i < 6; ++i)
        Ui("Card", content->transform());
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    scroll->SetAxes(true, false);
    auto* carousel = view->AddComponent<game::ScrollRectSelecter>();
    carousel->UpdateScale();
    // Half of what the card leaves free in the view: (600 - 200) / 2 = 200.
    EXPECT_EQ(grid->Padding().left, 200.0f) << "the first card starts in the middle of the view";
    // A card and its gap take 200 + 20 = 220. Five such steps plus one view width make 1700, which
    // leaves 1100 to scroll, exactly the way from the first card to the last.
    EXPECT_EQ(content->GetComponent<engine::RectTransform>()->SizeDelta().x, 220.0f * 5 + 600.0f);
    // Cells count from 0, so this is the fourth of six cards, 3 * 220 = 660 into the 1100 that can
    // be scrolled, or 3/5.
    carousel->SetCellNum(3);
    // Two frames are about 0.03 s: the move must be under way by then and not finished in one
    // jump.
    Frames(2);
    EXPECT_TRUE(carousel->Moving());
    Frames(120);
    EXPECT_FALSE(carousel->Moving());
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 3.0f / 5.0f);
}

TEST(CasePool, HoldsCardsOfAtMostTheAllowedLockedSkinsAndBanknotesUpToSix) {
    std::vector<game::SkinCard> skins(8);
    for (size_t i = 0; i < skins.size(); ++i)
        skins[i].SkinType = static_cast<SkinType>(i + 1);
    struct Case {
        // cards is the smaller of locked and max; the rest of the six places hold banknotes. With
        // 8 locked and at most 5 allowed, that is 5 cards and 1 banknote prize.
        int locked, max, cards;
    } cases[] = {{4, 5, 4}, {0, 5, 0}, {8, 5, 5}, {5, 5, 5}, {3, 0, 0}, {2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << " locked, at most " << c.max);
        std::vector<const game::SkinCard*> locked;
        for (int i = 0; i < c.locked; ++i)
            locked.push_back(&skins[static_cast<size_t>(i)]);
        // Collects whole pools, so two draws count as different when they differ in the choice of
        // cards or in their order.
        std::set<std::vector<const game::SkinCard*>> orders;
        for (int round = 0; round < 30; ++round) {
            const auto pool = game::CaseContent::Draw(locked, c.max);
            ASSERT_EQ(pool.size(), 6u);
            std::set<const game::SkinCard*> distinct;
            int banknotes = 0;
            for (const auto* card : pool) {
                // A null entry stands for a banknote prize, so users of the pool must test for it
                // before reading a card.
                if (!card) {
                    ++banknotes;
                    continue;
                }
                EXPECT_TRUE(distinct.insert(card).second) << "a skin in two cases";
                EXPECT_NE(std::find(locked.begin(), locked.end(), card), locked.end());
            }
            EXPECT_EQ(static_cast<int>(distinct.size()), c.cards);
            EXPECT_EQ(banknotes, 6 - c.cards);
            orders.insert(pool);
        }
        // Without cards a pool is six nulls and has just one order, so shuffling cannot be seen
        // there.
        if (c.cards > 0) EXPECT_GT(orders.size(), 1u) << "the cases are shuffled";
    }
}

TEST_F(ShopAndCases, ACaseThatCostsAKeyOpensOnlyWithOneAndSpendsExactlyOne) {
    struct Case {
        bool costsKey;
        int keys;
        bool opens;
        int keysAfter;
    } cases[] = {{true, 0, false, 0}, {true, 2, true, 1}, {false, 0, true, 0}, {false, 3, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.costsKey ? "costs a key" : "free") << ", " << c.keys << " keys");
        // AddCurrency takes a difference, so the balance is brought to c.keys from whatever the
        // case before left: the third case starts with 1 key and adds -1.
        Progress().AddCurrency(game::CurrencyType::Key, c.keys - Progress().KeysCount());
        events.Clear();
        game::OpenCaseButton* button = BanknoteCase(c.costsKey);
        int raised = 0;
        button->CaseIsOpen.Subscribe([&](game::OpenCaseButton*) { ++raised; });
        button->TryOpen();
        button->TryOpen();  // a second tap on an open case does nothing
        EXPECT_EQ(button->IsOpen(), c.opens);
        // Checked before any frame runs: the event is raised and the key is spent inside TryOpen
        // itself, not when the content shows.
        EXPECT_EQ(raised, c.opens ? 1 : 0);
        EXPECT_EQ(Progress().KeysCount(), c.keysAfter);
        Frames(40);  // the content shows after the case's delay
        EXPECT_EQ(events.Count("CaseOpened"), c.opens ? 1 : 0);
    }
}

TEST_F(ShopAndCases, ACaseClosedByItsScreenTakesNoTap) {
    // With three keys in hand, the only thing that can refuse the tap is SetOpenable.
    Progress().AddCurrency(game::CurrencyType::Key, 3);
    game::OpenCaseButton* button = BanknoteCase(true);
    button->SetOpenable(false);
    button->TryOpen();
    EXPECT_FALSE(button->IsOpen());
    EXPECT_EQ(Progress().KeysCount(), 3);
    // Refilled, it opens again (and a fresh content closes it again first).
    button->SetOpenable(true);
    button->TryOpen();
    EXPECT_TRUE(button->IsOpen());
    EXPECT_EQ(Progress().KeysCount(), 2);
}

TEST_F(ShopAndCases, ACaseOfCardsDropsItsRangeUpToTheRequirementAndIsWrittenAtOnce) {
    struct Case {
        // The second case fixes the drop at 3, so 18 + 3 must stop at 20 while "+3" is shown. In
        // the third, a drop of 1 just completes the skin and larger ones run past the requirement.
        int held, count, least, most;
    } cases[] = {{0, 20, 2, 4}, {18, 20, 3, 3}, {19, 20, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << "/" << c.count);
        game::SkinCard card;
        card.SkinType = SkinType::Skin5;
        card.CardsCount = c.count;
        card.MinKardsReward = c.least;
        card.MaxKardsReward = c.most;
        Progress().SkinsInfo[card.SkinType] = c.held;
        // Removes the file left by the case before, so that finding one afterwards proves this
        // Open wrote it.
        std::filesystem::remove(_root / "Progress.json");
        engine::Text* added = nullptr;
        auto* view = CardCase<game::SkinPanelOpenCase>(card, &added);
        view->Open();
        // The drop is random, so it is read back from the view and the expected text and count are
        // worked out from it.
        const int n = view->RewardCards();
        EXPECT_GE(n, c.least);
        EXPECT_LE(n, c.most);
        EXPECT_EQ(added->GetText(), "+" + std::to_string(n)) << "the whole drop is shown";
        EXPECT_EQ(card.UnlockedCardsCount(), std::min(c.held + n, c.count));
        EXPECT_TRUE(Saved());
    }
}

TEST_F(ShopAndCases, ASkinCaseCompletesTheSkinAndShowsWhatWasMissing) {
    game::SkinCard card;
    card.SkinType = SkinType::Skin9;
    card.CardsCount = 65;
    Progress().SkinsInfo[card.SkinType] = 7;
    events.Clear();
    engine::Text* added = nullptr;
    auto* view = CardCase<game::SkinReward>(card, &added);
    // No frame is run after this: the cards, the text and the save must all be there when Open
    // returns.
    view->Open();
    // 65 - 7 = 58 missing cards. This view writes a space after the plus, unlike the "+N" of a
    // case of cards.
    EXPECT_EQ(added->GetText(), "+ 58");
    EXPECT_TRUE(card.Unlocked());
    EXPECT_EQ(card.UnlockedCardsCount(), 65);
    EXPECT_EQ(events.Count("SkinUnlocked"), 1);
    EXPECT_TRUE(Saved());
}

TEST_F(ShopAndCases, TheOneSkinCaseChoosesAmongTheLeastCollectedLockedSkins) {
    std::vector<game::SkinCard> skins(5);
    // The lowest count is 1, held by the second and the fourth skin. Both must come back, because
    // ties are what leaves the case something to choose from.
    const int held[] = {4, 1, 9, 1, 2};
    std::vector<const game::SkinCard*> locked;
    for (size_t i = 0; i < skins.size(); ++i) {
        skins[i].SkinType = static_cast<SkinType>(i + 1);
        skins[i].CardsCount = 20;
        Progress().SkinsInfo[skins[i].SkinType] = held[i];
        locked.push_back(&skins[i]);
    }
    const auto least = game::OpencaseRewardPanel::LeastCollected(locked);
    ASSERT_EQ(least.size(), 2u);
    // The result points at the very cards passed in and keeps their order in the list.
    EXPECT_EQ(least[0], &skins[1]);
    EXPECT_EQ(least[1], &skins[3]);
    // An empty list has no lowest count, so it must give an empty result instead of reading a
    // first element.
    EXPECT_TRUE(game::OpencaseRewardPanel::LeastCollected({}).empty())
        << "every skin unlocked: a banknote case";
}

}  // namespace
