#pragma once
// The seven quest kinds (six components: saving captives and winning levels share one).
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "game/Progress/CurrencyType.h"
#include "game/Quests/Quest.h"

namespace game {
class ConnectJoint;
class Enemy;
class LevelController;
class Unit;
}  // namespace game

namespace game::Quests {

class QuestDestuctable;

/// Counts won levels; with `_needGirl`, only those that free a captive (not boss levels).
class FinishLevelQuest : public Quest {
public:
    QuestType Kind() const override { return _needGirl ? QuestType::SaveGirl : QuestType::FinishLevel; }
    void OnLevelWin();
    static void Reflect(engine::TypeBuilder<FinishLevelQuest>& t);

protected:
    void OnStart() override;
    void OnKill() override;

private:
    bool _needGirl = false;
    engine::Ref<LevelController> _level;
};

/// Counts the deaths of the ordinary enemies present when it started.
class KillEnemyQuest : public Quest {
public:
    QuestType Kind() const override { return QuestType::KillEnemy; }
    void OnEnemyDie(Unit* unit);
    static void Reflect(engine::TypeBuilder<KillEnemyQuest>& t) { t.template Base<Quest>(); }

protected:
    void OnStart() override;
    void OnKill() override;

private:
    std::vector<engine::Ref<Enemy>> _enemies;
};

/// Counts the death of the level's first boss.
class KillBossQuest : public Quest {
public:
    QuestType Kind() const override { return QuestType::KillBoss; }
    void OnBossDie(Unit* unit);
    static void Reflect(engine::TypeBuilder<KillBossQuest>& t) { t.template Base<Quest>(); }

protected:
    void OnStart() override;
    void OnKill() override;

private:
    engine::Ref<Enemy> _boss;
};

/// Counts the main hero's webs that stick, once the level has started.
class AttachToWallQuest : public Quest {
public:
    QuestType Kind() const override { return QuestType::AttachToWall; }
    void OnLevelStarted();
    void OnAttached();
    static void Reflect(engine::TypeBuilder<AttachToWallQuest>& t) { t.template Base<Quest>(); }

protected:
    void OnStart() override;
    void OnKill() override;

private:
    engine::Ref<LevelController> _level;
    engine::Ref<ConnectJoint> _joint;
};

/// Counts the level's shelves destroyed.
class DestroyShelfQuestQuest : public Quest {
public:
    QuestType Kind() const override { return QuestType::DestroyShelf; }
    void OnDestructed();
    static void Reflect(engine::TypeBuilder<DestroyShelfQuestQuest>& t) { t.template Base<Quest>(); }

protected:
    void OnStart() override;
    void OnKill() override;

private:
    std::vector<engine::Ref<QuestDestuctable>> _destuctables;
};

/// Sums the banknotes gained (spending and keys do not count).
class EarnMoneyQuest : public Quest {
public:
    QuestType Kind() const override { return QuestType::EarnMoney; }
    void OnCurrencyAdded(CurrencyType type, int count);
    void CompleteQuest() override;
    static void Reflect(engine::TypeBuilder<EarnMoneyQuest>& t) { t.template Base<Quest>(); }

protected:
    void OnStart() override;
    void OnKill() override;

private:
    bool _listening = false;
};

}  // namespace game::Quests
