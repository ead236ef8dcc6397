// Each quest kind counts its own events and no others; a reached target completes the quest once, the
// quest stops counting, and its reward is collected once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/EventLog.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/LocalClock.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Quests/QuestKinds.h"
#include "game/Quests/QuestManager.h"
#include "game/Quests/QuestPanel.h"
#include "game/Rewrds/RewardCreator.h"
#include "game/Save/SerializableDictionary.h"
#include "game/Units/StrongEnemy.h"
#include "game/gamemanager/LevelTestSupport.h"

namespace {

using game::Quests::QuestType;

// Builds a small level for each test: two ordinary enemies, one boss, a level and a bonus
// controller, and a manager with five quest kinds. Progress goes to a temporary folder and the
// clock starts at a given moment, so results do not depend on earlier runs or the machine's date.
class QuestKinds : public leveltest::LevelTest {
protected:
    QuestKinds() {
        // mkdtemp writes the unique letters over the six X's in place, so it needs the string's
        // own buffer; the name is copied to _root only after that.
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-quests-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root);
        engine::LocalClock::SetStart(*engine::LocalClock::ParseRoundTrip("2026-12-24T10:00:00+01:00"),
                                     nullptr);
        // The folder is switched first, so the record written here lands in the temporary folder
        // and not in the default one.
        game::ProgressObserver::Release();
        game::ProgressObserver::Save();
        engine::GameObject* level = leveltest::Dormant("GameController");
        level->AddComponent<game::GameController>();
        levelController = level->AddComponent<game::LevelController>();
        bonus = level->AddComponent<game::BonusLevelController>();
        level->SetActive(true);
        for (bool boss : {false, false, true}) {
            engine::GameObject* go = leveltest::Dormant(boss ? "Boss" : "Enemy");
            auto* e = go->AddComponent<game::StrongEnemy>();
            leveltest::SetField(e, "_isBoss", boss);
            go->SetActive(true);
            (boss ? this->boss : enemies[enemyCount++]) = e;
        }
        engine::GameObject* quests = leveltest::Dormant("QuestManager");
        game::SerializableDictionary<QuestType, engine::Ref<game::Quests::Quest>> kinds;
        auto add = [&](QuestType kind, game::Quests::Quest* q) {
            kinds.Add(kind, engine::Ref<game::Quests::Quest>(q));
        };
        // FinishLevelQuest serves two kinds: with _needGirl set it counts freed captives, without
        // it finished levels, so the two can differ for the same win.
        auto* girls = quests->AddComponent<game::Quests::FinishLevelQuest>();
        leveltest::SetField(girls, "_needGirl", true);
        add(QuestType::SaveGirl, girls);
        add(QuestType::FinishLevel, quests->AddComponent<game::Quests::FinishLevelQuest>());
        add(QuestType::KillEnemy, quests->AddComponent<game::Quests::KillEnemyQuest>());
        add(QuestType::KillBoss, quests->AddComponent<game::Quests::KillBossQuest>());
        add(QuestType::EarnMoney, quests->AddComponent<game::Quests::EarnMoneyQuest>());
        manager = quests->AddComponent<game::Quests::QuestManager>();
        // Handed over before activation, so the manager already has its quests, keyed by kind,
        // when it is switched on.
        leveltest::SetField(manager, "_quests", kinds);
        quests->SetActive(true);
    }
    ~QuestKinds() override {
        // The scene goes first, while the clock, the progress and the folder it may still use are
        // in place; the folder is deleted last. The error_code overload keeps a failed deletion
        // from throwing out of a destructor.
        runtime.reset();
        engine::LocalClock::ClearStart();
        game::ProgressObserver::Release();
        engine::DataFolder::UseDefault();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    /// Makes `kinds` the current quests with `target` each, then starts them as a level's load does.
    void Current(std::vector<QuestType> kinds, int target) {
        // Without a loaded record there is nothing for Counter, Target and Earned to refer to, so
        // loading comes first.
        manager->Load();
        auto& d = manager->QuestData();
        // Resets the kinds numbered 0 to 6, more than the five that have a quest object here, so
        // nothing left by the load shows in a later count.
        for (int k = 0; k < 7; ++k) {
            manager->Counter(static_cast<QuestType>(k)) = 0;
            manager->Target(static_cast<QuestType>(k)) = target;
            manager->Earned(static_cast<QuestType>(k)) = false;
        }
        // Quests the load made current are stopped while the list still names them; once it is
        // replaced they could no longer be found here. The null check covers kinds without a quest
        // object.
        for (auto kind : d.LastQuests)
            if (auto* q = manager->QuestOf(kind)) q->KillQuest();
        d.LastQuests = kinds;
        manager->InitQuests();
    }
    int Count(QuestType kind) { return manager->Counter(kind); }

    std::filesystem::path _root;
    game::LevelController* levelController = nullptr;
    game::BonusLevelController* bonus = nullptr;
    game::StrongEnemy* enemies[2] = {};
    int enemyCount = 0;
    game::StrongEnemy* boss = nullptr;
    game::Quests::QuestManager* manager = nullptr;
    engine::EventLog::Capture events;
};

// A target of 100 is far above the counts reached here, so no quest completes and stops counting
// midway.
TEST_F(QuestKinds, EachKindCountsItsOwnEventsOnly) {
    Current({QuestType::SaveGirl, QuestType::FinishLevel, QuestType::KillEnemy, QuestType::KillBoss,
             QuestType::EarnMoney},
            100);
    auto* progress = game::ProgressObserver::Instance();
    progress->AddCurrency(game::CurrencyType::Banknote, 40);
    // The counter adds up income and is not a balance: 40 earned and 30 spent leaves it at 40, not
    // 10, and the two keys do not make it 42.
    progress->AddCurrency(game::CurrencyType::Banknote, -30);  // spending
    progress->AddCurrency(game::CurrencyType::Key, 2);
    enemies[0]->Kill();
    enemies[0]->Kill();  // dies once
    boss->Kill();
    struct Expect {
        QuestType kind;
        int count;
    };
    for (const Expect& e :
         {Expect{QuestType::EarnMoney, 40}, Expect{QuestType::KillEnemy, 1}, Expect{QuestType::KillBoss, 1},
          Expect{QuestType::SaveGirl, 0}, Expect{QuestType::FinishLevel, 0}})
        EXPECT_EQ(Count(e.kind), e.count) << static_cast<int>(e.kind);
    // A boss level won: a level finished, no captive freed.
    leveltest::SetField(bonus, "_isBossLevel", true);
    // Raises the win event by hand, without playing a level, so the boss flag is the one thing
    // that differs between the two wins.
    levelController->LevelWin.Invoke();
    EXPECT_EQ(Count(QuestType::FinishLevel), 1);
    EXPECT_EQ(Count(QuestType::SaveGirl), 0);
    leveltest::SetField(bonus, "_isBossLevel", false);
    levelController->LevelWin.Invoke();
    EXPECT_EQ(Count(QuestType::FinishLevel), 2);
    EXPECT_EQ(Count(QuestType::SaveGirl), 1);
    // Starting the quests again in the same scene (a renewal check) counts nothing twice.
    manager->InitQuests();
    // A second subscription left by InitQuests would count this kill twice and give 3 instead of
    // 2.
    enemies[1]->Kill();
    EXPECT_EQ(Count(QuestType::KillEnemy), 2);
}

// Broken content can copy the level's systems twice: the second manager takes over before it has read
// the record. Its quests then read as not begun instead of reading a record that is not there.
TEST_F(QuestKinds, ASecondManagerThatHasNotLoadedLeavesTheQuestsReadingNothing) {
    Current({QuestType::KillEnemy, QuestType::FinishLevel, QuestType::KillBoss}, 1);
    game::Quests::Quest* kill = manager->QuestOf(QuestType::KillEnemy);
    ASSERT_NE(kill, nullptr);
    engine::GameObject* second = leveltest::Dormant("QuestManager (2)");
    auto* other = second->AddComponent<game::Quests::QuestManager>();
    // Activation makes this manager the Instance although it has no record loaded, so the quests
    // now ask a manager without data.
    second->SetActive(true);
    ASSERT_EQ(game::Quests::QuestManager::Instance(), other);
    ASSERT_FALSE(other->HasData());
    EXPECT_FALSE(kill->CheckIsCompleted());
    EXPECT_FALSE(kill->CheckIsEarned());
    EXPECT_EQ(kill->GetCurrentStage(), 0.0f);
    EXPECT_EQ(kill->GetTagetStage(), 0.0f);
    kill->Earn();
    enemies[0]->Kill();  // heard by the quest, told to the manager without a record: nothing counts
    EXPECT_EQ(Count(QuestType::KillEnemy), 0);
    EXPECT_FALSE(manager->Earned(QuestType::KillEnemy));
}

// KillEnemy and EarnMoney have quest objects in the fixture but are left out of the current list,
// so their events must change nothing.
TEST_F(QuestKinds, AQuestThatIsNotCurrentCountsNothing) {
    Current({QuestType::SaveGirl, QuestType::FinishLevel, QuestType::KillBoss}, 100);
    enemies[0]->Kill();
    game::ProgressObserver::Instance()->AddCurrency(game::CurrencyType::Banknote, 50);
    EXPECT_EQ(Count(QuestType::KillEnemy), 0);
    EXPECT_EQ(Count(QuestType::EarnMoney), 0);
    EXPECT_EQ(events.Count("QuestProgress"), 0);
}

TEST_F(QuestKinds, AReachedTargetCompletesOnceStopsCountingAndPaysItsRewardOnce) {
    Current({QuestType::KillEnemy, QuestType::SaveGirl, QuestType::FinishLevel}, 2);
    enemies[0]->Kill();
    enemies[1]->Kill();
    EXPECT_EQ(events.Count("QuestCompleted"), 1);
    // A third enemy is needed because the first two are dead and a dead one counts no further
    // kill.
    auto* extra = leveltest::Dormant("Late")->AddComponent<game::StrongEnemy>();
    extra->gameObject()->SetActive(true);
    manager->InitQuests();  // a completed quest is not started again
    extra->Kill();
    EXPECT_EQ(Count(QuestType::KillEnemy), 2);
    // Claimed from its card: earned, and the reward granted once.
    manager->QuestData().QuestRewardDatas = {{game::RewardType::Keys, 3}, {}, {}};
    engine::GameObject::Create("Rewards")->AddComponent<game::RewardCreator>();
    auto* card = engine::GameObject::Create("Card")->AddComponent<game::Quests::QuestPanel>();
    card->SetQuest(QuestType::KillEnemy, manager->QuestOf(QuestType::KillEnemy), {game::RewardType::Keys, 3},
                   true);
    EXPECT_EQ(card->QuestPanelState(), game::Quests::QuestPanelState::NeedEarn);
    card->Earn();
    // The second press finds the reward already collected, so one event is logged and 3 keys are
    // paid, not 6.
    card->Earn();
    EXPECT_EQ(card->QuestPanelState(), game::Quests::QuestPanelState::Completed);
    EXPECT_EQ(events.Count("QuestRewardCollected"), 1);
    EXPECT_EQ(game::ProgressObserver::Instance()->KeysCount(), 3);
    EXPECT_TRUE(manager->Earned(QuestType::KillEnemy));
}

}  // namespace
