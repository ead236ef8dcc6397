// The economy's rules run on live components: pick-ups paid once and not offered again on a replay,
// the finish reward with and without the advertisement multiplier, rewards in flight paid on arrival
// or by the next scene's wallet, and the daily bonus's noon and ladder across offsets and skipped days.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/platform/RewardedAds.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/Text.h"
#include "game/Daily/DailyBonusController.h"
#include "game/Daily/DailyBonusPanel.h"
#include "game/Daily/DailyRewardsOrder.h"
#include "game/Frame/GameSettings.h"
#include "game/Frame/RoutineSupport.h"
#include "game/GameManager/LevelManager.h"
#include "game/Interface/UIExplosion.h"
#include "game/Progress/CollectController.h"
#include "game/Progress/CollectableCurrency.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Progress/Wallet.h"
#include "game/Rewrds/FinishBanconteReward.h"
#include "game/Rewrds/LevelFinishRewards.h"
#include "game/Rewrds/MultiplierRewardButton.h"
#include "game/Rewrds/RewardCreator.h"
#include "game/Rewrds/RewardManager.h"
#include "game/SDKIntegration/AdRewardType.h"
#include "game/gamemanager/LevelTestSupport.h"

namespace {

using game::CurrencyType;
using game::ProgressObserver;

// The settings every test shares (the game reads them through a static).
std::shared_ptr<game::GameSettings> Settings() {
    static std::shared_ptr<game::GameSettings> settings = [] {
        auto s = std::make_shared<game::GameSettings>();
        s->RewardMultiplier = 3;
        auto order = std::make_shared<game::DailyRewardsOrder>();
        game::DailyRewards money, keys;
        for (int i = 0; i < 5; ++i) {
            money.Rewards[i] = {game::RewardType::Money, {10 * (i + 1), 10 * (i + 1)}};
            keys.Rewards[i] = {game::RewardType::Keys, {i + 1, i + 1}};
        }
        order->DailyRewardsPresset = {money, keys};
        s->DailyRewardsOrder = engine::Asset<game::DailyRewardsOrder>(order);
        return s;
    }();
    return settings;
}

/// An advertising service with an advertisement always ready; the test says when it was watched.
class ReadyAds final : public engine::RewardedAds {
public:
    bool IsRewardedAvailable() const override { return true; }
    bool ShowRewarded(int placement) override {
        ++shown;
        last = placement;
        return true;
    }
    int shown = 0;
    int last = -1;
};

class EconomyFlow : public leveltest::LevelTest {
protected:
    EconomyFlow() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-economy-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root);
        Settings()->Init();
        At("2026-12-24T10:00:00+01:00");
        ProgressObserver::Release();
        ProgressObserver::Save();
        engine::GameObject* support = engine::GameObject::Create("RoutineSupport");
        support->AddComponent<game::RoutineSupport>();
        engine::GameObject* plan = engine::GameObject::Create("LevelManager");
        manager = plan->AddComponent<game::LevelManager>();
        manager->SetEnabled(false);  // no scene to load: the test plays level 3 in place
        manager->StartTestLaunch(3);
    }
    ~EconomyFlow() override {
        runtime.reset();
        engine::RewardedAds::Install(nullptr);
        engine::LocalClock::ClearStart();
        ProgressObserver::Release();
        engine::DataFolder::UseDefault();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    static void At(const char* moment) {
        auto t = engine::LocalClock::ParseRoundTrip(moment);
        ASSERT_TRUE(t) << moment;
        engine::LocalClock::SetStart(*t, nullptr);
    }
    static ProgressObserver& Progress() { return *ProgressObserver::Instance(); }
    nlohmann::json File(const std::string& name) const {
        std::ifstream in(_root / name);
        return nlohmann::json::parse(in);
    }
    game::CollectableCurrency* Pickup(const engine::Vector3& at, int count) {
        engine::GameObject* go = leveltest::Dormant("Pickup", at);
        auto* c = go->AddComponent<game::CollectableCurrency>();
        leveltest::SetField(c, "_count", count);
        go->SetActive(true);
        return c;
    }
    game::CollectController* Controller() {
        auto* c = engine::GameObject::Create("CollectController")->AddComponent<game::CollectController>();
        auto rewards = std::make_shared<game::LevelFinishRewards>();
        rewards->Presset = {{100, {1, 2}}, {150, {3, 9}}};
        rewards->FailDivider = 3;
        c->SetLevelFinishRewards(engine::Asset<game::LevelFinishRewards>(rewards));
        return c;
    }
    /// A wallet of a new scene settling the pending amounts.
    void NextWallet() {
        auto* wallet = engine::GameObject::Create("Wallet")->AddComponent<game::Wallet>();
        wallet->LateStart();
    }

    std::filesystem::path _root;
    game::LevelManager* manager = nullptr;
    engine::EventLog::Capture events;
};

TEST_F(EconomyFlow, APickUpPaysOnceAndAReplayOfTheLevelDoesNotOfferItAgain) {
    Pickup({1, 2, 0}, 20);
    Pickup({5, 2, 0}, 20);
    engine::Ref<game::CollectController> controller(Controller());
    Frames(2);
    auto pickups = runtime->FindObjectsOfType<game::CollectableCurrency>();
    ASSERT_EQ(pickups.size(), 2u);
    game::CollectableCurrency* first = pickups[0]->transform()->Position().x < 2 ? pickups[0] : pickups[1];
    first->Collect();
    first->Collect();  // a second body part in the same step
    EXPECT_EQ(Progress().BanknoteCount(), 20);
    EXPECT_EQ(events.Count("CurrencyAdded"), 1);
    EXPECT_EQ(events.Count("Collected"), 1);
    // Stored with the payment, before the level is left by any button.
    const auto saved = File("Progress.json");
    EXPECT_EQ(saved["_banknoteCount"], 20);
    EXPECT_EQ(saved["LevelsInfo"]["_keys"][0], 3);
    EXPECT_EQ(saved["LevelsInfo"]["_values"][0], "(1.00, 2.00, 0.00)");

    // The level again (a restart from the pause menu, or the game closed and started): the taken one
    // is gone, within a metre of where it was; the other is still there.
    for (auto* c : runtime->FindObjectsOfType<game::CollectableCurrency>())
        engine::Object::DestroyImmediate(c->gameObject());
    engine::Object::DestroyImmediate(controller->gameObject());
    engine::Ref<game::CollectableCurrency> again(Pickup({1.6f, 2.4f, 0}, 20));
    engine::Ref<game::CollectableCurrency> other(Pickup({5, 2, 0}, 20));
    Controller();
    Frames(2);
    EXPECT_FALSE(again) << "a collected pick-up came back";
    ASSERT_TRUE(other);
    other->Collect();
    EXPECT_EQ(Progress().BanknoteCount(), 40);
}

TEST_F(EconomyFlow, TheFinishRewardIsPaidByTheNextSceneMultipliedAtMostOnce) {
    struct Case {
        bool watched;
        bool throughButton;  // asked for from the finish screen's multiplier button, not the reward
        int paid;
    } cases[] = {{false, false, 150}, {true, false, 450}, {true, true, 450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(!c.watched ? "no advertisement" : c.throughButton ? "watched from the button" : "watched");
        Progress()._banknoteCount = 0;
        auto ads = std::make_unique<ReadyAds>();
        ReadyAds* service = ads.get();
        engine::RewardedAds::Install(std::move(ads));
        auto* relay = engine::GameObject::Create("RewardManager")->AddComponent<game::RewardManager>();
        relay->SubscribeOnRewards();
        service->Loaded.Invoke();
        ASSERT_TRUE(relay->MultiplyRewardAvilable);
        game::CollectController* collect = Controller();
        engine::GameObject* view = leveltest::Dormant("FinishReward");
        auto* reward = view->AddComponent<game::FinishBanconteReward>();
        leveltest::SetField(reward, "_gameSettings", engine::Asset<game::GameSettings>(Settings()));
        view->SetActive(true);
        Frames(1);
        collect->OnLevelWin();
        EXPECT_EQ(collect->TotalBanknote(), 150);
        engine::GameObject* button = nullptr;
        if (c.watched) {
            if (c.throughButton) {
                button = engine::GameObject::Create("MultiplierButton");
                auto* multiplier = button->AddComponent<game::MultiplierRewardButton>();
                multiplier->ShowReward();
                multiplier->ShowReward();
            } else {
                reward->ShowReward();
                reward->ShowReward();  // tapped twice while the advertisement loads
            }
            EXPECT_EQ(service->shown, 1);
            EXPECT_EQ(service->last, static_cast<int>(game::AdRewardType::more_money_finish));
            service->RewardReceived.Invoke(static_cast<int>(game::AdRewardType::more_money_finish));
            service->RewardReceived.Invoke(static_cast<int>(game::AdRewardType::more_money_finish));
            reward->ShowReward();
        }
        // Another placement's reward is not this screen's.
        service->RewardReceived.Invoke(static_cast<int>(game::AdRewardType::open_case));
        EXPECT_EQ(collect->TotalBanknote(), c.paid);
        collect->Save();
        collect->Save();  // the next button tapped again before the scene goes
        EXPECT_EQ(File("Progress.json")["NotAddedInfo"]["_values"][0]["Value"], c.paid);
        EXPECT_EQ(Progress().BanknoteCount(), 0) << "paid by the next scene";
        NextWallet();
        NextWallet();
        EXPECT_EQ(Progress().BanknoteCount(), c.paid);
        EXPECT_EQ(File("Progress.json")["_banknoteCount"], c.paid);
        EXPECT_EQ(Progress().NotAddedInfo.Count(), 0);
        engine::Object::DestroyImmediate(view);
        if (button) engine::Object::DestroyImmediate(button);
        engine::Object::DestroyImmediate(collect->gameObject());
        engine::Object::DestroyImmediate(relay->gameObject());
    }
}

TEST_F(EconomyFlow, ARewardInFlightIsPaidOnArrivalOrByTheNextSceneButNeverTwice) {
    engine::GameObject* ui = engine::GameObject::Create("Rewards");
    ui->AddComponent<game::UIExplosion>();
    auto* creator = ui->AddComponent<game::RewardCreator>();
    leveltest::SetField(creator, "_uIExplosion",
                        engine::Ref<game::UIExplosion>(ui->GetComponent<game::UIExplosion>()));
    creator->Create(game::RewardType::Money, 120, nullptr, 0);
    // Granted and saved at once, added on arrival.
    EXPECT_EQ(File("Progress.json")["NotAddedInfo"]["_values"][0]["Value"], 120);
    EXPECT_EQ(Progress().BanknoteCount(), 0);
    Frames(100);  // two seconds
    EXPECT_EQ(Progress().BanknoteCount(), 120);
    EXPECT_EQ(events.Count("RewardFlown"), 1);
    EXPECT_EQ(File("Progress.json")["_banknoteCount"], 120);
    // Three keys, and the scene ends before they arrive.
    creator->Create(game::RewardType::Keys, 3, nullptr, 1);
    Frames(5);
    engine::Object::DestroyImmediate(ui);
    Frames(100);
    EXPECT_EQ(Progress().KeysCount(), 0);
    NextWallet();
    EXPECT_EQ(Progress().KeysCount(), 3);
    EXPECT_EQ(Progress().BanknoteCount(), 120) << "the money that arrived is not paid again";
    EXPECT_EQ(File("Progress.json")["_keysCount"], 3);
    EXPECT_EQ(Progress().NotAddedInfo.Count(), 0);
}

TEST_F(EconomyFlow, TheWalletPaysTheGamesPendingSlotsOnceAndCountsUpToTheBalance) {
    // What earlier scenes left: the finish reward, a daily reward's keys, a skin (no currency) and a
    // slot the game never uses.
    Progress().NotAddedInfo.Add(100, game::NotAddedData(game::NotAddedType::Money, 250));
    Progress().NotAddedInfo.Add(11, game::NotAddedData(game::NotAddedType::Keys, 2));
    Progress().NotAddedInfo.Add(12, game::NotAddedData(game::NotAddedType::Skin, 1));
    Progress().NotAddedInfo.Add(150, game::NotAddedData(game::NotAddedType::Money, 999));
    ProgressObserver::Save();
    engine::GameObject* go = leveltest::Dormant("Wallet");
    auto* money = go->AddComponent<engine::Text>();
    auto* keys = engine::GameObject::Create("Keys")->AddComponent<engine::Text>();
    keys->SetText("designed");
    auto* wallet = go->AddComponent<game::Wallet>();
    leveltest::SetField(wallet, "_bancoteText", engine::Ref<engine::Text>(money));
    leveltest::SetField(wallet, "_keysText", engine::Ref<engine::Text>(keys));
    leveltest::SetField(wallet, "_moneyDuration", 0.5f);
    go->SetActive(true);
    wallet->LateStart();
    EXPECT_EQ(Progress().BanknoteCount(), 250) << "slot 150 is dropped unpaid";
    EXPECT_EQ(Progress().KeysCount(), 2);
    EXPECT_EQ(Progress().NotAddedInfo.Count(), 0);
    const auto saved = File("Progress.json");
    EXPECT_EQ(saved["_banknoteCount"], 250);
    EXPECT_EQ(saved["_keysCount"], 2);
    EXPECT_TRUE(saved["NotAddedInfo"]["_keys"].empty());
    EXPECT_EQ(events.Count("CurrencyAdded"), 2);

    // The count-ups run from what is shown (0 in a new scene) to the balance; a second gain in the
    // middle of one goes on from the number shown then, never back down.
    Frames(10);
    const int midway = std::stoi(money->GetText());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 250);
    Progress().AddCurrency(CurrencyType::Banknote, 50);
    int shown = midway;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const int now = std::stoi(money->GetText());
        EXPECT_GE(now, shown) << "frame " << i;
        shown = now;
    }
    EXPECT_EQ(money->GetText(), "300");
    EXPECT_EQ(keys->GetText(), "2");
    // An expense beyond the balance stops at nothing (a wallet holds no debt), as the event says, and
    // the count goes down to it.
    Progress().AddCurrency(CurrencyType::Banknote, -310);
    EXPECT_EQ(Progress().BanknoteCount(), 0);
    const engine::EventEntry& spent = events.Entries().back();
    EXPECT_EQ(spent.event, "CurrencyAdded");
    ASSERT_NE(spent.Find("amount"), nullptr);
    EXPECT_EQ(std::get<int64_t>(*spent.Find("amount")), -310);
    EXPECT_EQ(std::get<int64_t>(*spent.Find("balance")), 0);
    Frames(40);
    EXPECT_EQ(money->GetText(), "0");
}

TEST_F(EconomyFlow, TheBonusRenewsAtLocalNoonOfTheDayItWasCollectedFor) {
    struct Case {
        const char* collectedAt;
        const char* stored;
        const char* notYet;
        const char* due;
    } cases[] = {
        // Collected in the morning: the next one is due at noon the same day.
        {"2026-12-24T09:00:00+05:30", "2026-12-24T00:00:00.0000000+05:30", "2026-12-24T11:59:59+05:30",
         "2026-12-24T12:00:00+05:30"},
        // In the afternoon: at noon tomorrow.
        {"2026-12-24T15:00:00-08:00", "2026-12-25T00:00:00.0000000-08:00", "2026-12-25T11:59:59-08:00",
         "2026-12-25T12:00:00-08:00"},
        // Just before midnight, far east.
        {"2026-12-24T23:59:30+14:00", "2026-12-25T00:00:00.0000000+14:00", "2026-12-25T11:00:00+14:00",
         "2026-12-25T12:00:01+14:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collectedAt);
        std::filesystem::remove(_root / "Daily Bonus.json");
        At(c.collectedAt);
        auto* daily = engine::GameObject::Create("Daily")->AddComponent<game::DailyBonusController>();
        daily->Load();
        ASSERT_TRUE(daily->IsAvailable()) << "a first start has its bonus at once";
        EXPECT_EQ(daily->DailyBonusData().CollectedBonuses, -1);
        daily->OnCollectBonus();
        EXPECT_EQ(File("Daily Bonus.json")["LastCollectBonusDate"], c.stored);
        EXPECT_EQ(File("Daily Bonus.json")["CollectedBonuses"], 0);
        EXPECT_FALSE(daily->IsAvailable());
        At(c.notYet);
        EXPECT_FALSE(daily->IsAvailable());
        At(c.due);
        EXPECT_TRUE(daily->IsAvailable());
        // The clock set back after collecting: nothing is due again.
        At(c.collectedAt);
        EXPECT_FALSE(daily->IsAvailable());
        engine::Object::DestroyImmediate(daily->gameObject());
    }
}

TEST_F(EconomyFlow, SkippedDaysContinueTheLadderAndTheSixthDayDrawsANewPreset) {
    auto* daily = engine::GameObject::Create("Daily")->AddComponent<game::DailyBonusController>();
    daily->Load();
    auto& data = daily->DailyBonusData();
    data.HasPresset = true;
    data.PressetNum = 1;
    data.Values = {1, 2, 3, 4, 5};
    data.CollectedBonuses = 1;
    data.LastCollectBonusDate = "2026-12-18T00:00:00.0000000+01:00";
    daily->OnDailyBonusAvaliable();
    EXPECT_EQ(data.CollectedBonuses, 1) << "six days away: the third day is next, nothing is reset";
    EXPECT_EQ(data.PressetNum, 1);
    // The panel pays today's (the third) day once, however often it is tapped.
    auto* ui = engine::GameObject::Create("Rewards");
    ui->AddComponent<game::RewardCreator>();
    auto* panel = engine::GameObject::Create("DailyPanel")->AddComponent<game::DailyBonusPanel>();
    panel->OnCollectBonus();
    panel->OnCollectBonus();
    EXPECT_EQ(events.Count("DailyBonusCollected"), 1);
    EXPECT_EQ(Progress().KeysCount(), 3);
    EXPECT_EQ(File("Daily Bonus.json")["CollectedBonuses"], 2);
    // After the fifth day the next bonus starts a new ladder at day 1.
    data.CollectedBonuses = 4;
    daily->OnDailyBonusAvaliable();
    EXPECT_EQ(data.CollectedBonuses, -1);
    EXPECT_TRUE(data.HasPresset);
    const std::vector<int> money{10, 20, 30, 40, 50}, keys{1, 2, 3, 4, 5};
    EXPECT_EQ(data.Values, data.PressetNum == 0 ? money : keys);
    EXPECT_EQ(File("Daily Bonus.json")["CollectedBonuses"], -1);
}

}  // namespace
