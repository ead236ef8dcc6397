#pragma once
// The three daily quests: loads and saves "Quest Data.json", draws new quests (on the first start, and
// at the first local midnight after the last activity, at load or during play), starts the unfinished
// ones in every level and counts what they report.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Frame/CustomBehaviour.h"
#include "game/Quests/QuestData.h"
#include "game/Save/SerializableDictionary.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {
class ResetTimer;
}

namespace game::Quests {

class Quest;

class QuestManager : public CustomBehaviour {
public:
    static constexpr const char* FMT = "O";
    static constexpr const char* _saveName = "Quest Data.json";
    static constexpr const char* _savePath = "_Workspace/Saves/Quests/";

    engine::Event<> GirlSaved, LevelFinished, BossKilled, EnemyKilled, AttachedToWall, ShelfDestroyed;
    engine::Event<int> mMoneyEarned;
    engine::Event<> UpdateEarnMoneyQuest;

    static QuestManager* Instance() { return _instance.Get(); }
    static const char* GetSaveName() { return _saveName; }
    static const char* GetRecommendedSavePath() { return _saveName; }
    static const char* GetSavePath() { return _savePath; }

    Quests::QuestData& QuestData() { return *_questData; }
    bool HasData() const { return _questData != nullptr; }

    void EarlyStart() override { Load(); }
    void AfterLateStart() override { SetQuests(); }

    void Load();
    void Save();
    void SetNewQuests();
    void InitQuests();
    void SetQuests();
    void UpdateQuests() { InitQuests(); }
    void OnNeedReset();
    void UpdateEarnMoney() { UpdateEarnMoneyQuest.Invoke(); }

    void KillEnemy(Quest* quest);
    void KillBoss(Quest* quest);
    void AttachToWall(Quest* quest);
    void DestructShelf(Quest* quest);
    void FinishLevel(Quest* quest, bool needGirl);
    void EarnCurrency(Quest* quest, int count);

    /// The record's counter, target and earned flag of a kind.
    int& Counter(QuestType kind);
    int& Target(QuestType kind);
    bool& Earned(QuestType kind);
    /// The component of a kind (null when the scene has none).
    Quest* QuestOf(QuestType kind) const;

    static void Reflect(engine::TypeBuilder<QuestManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Step(Quest* quest, QuestType kind, int by, engine::Event<>* event, bool eventAfter,
              const char* progressText, const char* completedText);

    std::unique_ptr<Quests::QuestData> _questData;
    SerializableDictionary<QuestType, engine::Ref<Quest>> _quests;
    engine::Ref<ResetTimer> _resetTimer;
    bool _resetSubscribed = false;
    static inline engine::Ref<QuestManager> _instance;
};

}  // namespace game::Quests
