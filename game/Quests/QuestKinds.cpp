/*
 * Turns gameplay events into quest progress. On start, a quest looks up what it watches (the
 * level, enemies, a boss, a web joint, shelves or the progress observer) and subscribes to it. Its
 * handler then passes the quest itself to QuestManager, which keeps the counts and decides on
 * completion, so no totals are held here. OnKill removes the subscriptions again. A report is
 * dropped when there is no QuestManager.
 */
#include "game/Quests/QuestKinds.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/WebShooter.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Quests/QuestDestuctable.h"
#include "game/Quests/QuestManager.h"
#include "game/Units/Enemy.h"
#include "game/Units/PlayerController.h"

namespace game::Quests {

// ---- FinishLevelQuest

void FinishLevelQuest::Reflect(engine::TypeBuilder<FinishLevelQuest>& t) {
    // The reflected flag separates the two kinds this class serves: when set, a win counts for
    // SaveGirl, otherwise for FinishLevel.
    t.Base<Quest>().Field("_needGirl", &FinishLevelQuest::_needGirl);
}

void FinishLevelQuest::OnStart() {
    _level.Reset(GameController::CurrentLevel());
    if (_level) _level->LevelWin.Subscribe(this, &FinishLevelQuest::OnLevelWin);
}

void FinishLevelQuest::OnKill() {
    if (_level) _level->LevelWin.Unsubscribe(this, &FinishLevelQuest::OnLevelWin);
    _level.Reset(nullptr);
}

void FinishLevelQuest::OnLevelWin() {
    if (!_needGirl || !BonusLevelController::CurrentIsBossLevel())
        if (QuestManager* m = QuestManager::Instance()) m->FinishLevel(this, _needGirl);
}

// ---- KillEnemyQuest

void KillEnemyQuest::OnStart() {
    for (Enemy* e : engine::Runtime::Get().FindObjectsOfType<Enemy>()) {
        // Bosses are left to KillBossQuest, and units already dead are passed over. Enemies that
        // appear after this scan are not counted.
        if (e->IsBoss() || !e->IsAlive()) continue;
        _enemies.emplace_back(e);
        e->Died.Subscribe(this, &KillEnemyQuest::OnEnemyDie);
    }
}

void KillEnemyQuest::OnKill() {
    for (const auto& e : _enemies)
        if (e) e->Died.Unsubscribe(this, &KillEnemyQuest::OnEnemyDie);
    _enemies.clear();
}

void KillEnemyQuest::OnEnemyDie(Unit* unit) {
    // Leaving the event first keeps a repeated Died from the same unit from counting twice. The
    // unit's entry stays in _enemies until OnKill.
    if (unit) unit->Died.Unsubscribe(this, &KillEnemyQuest::OnEnemyDie);
    if (QuestManager* m = QuestManager::Instance()) m->KillEnemy(this);
}

// ---- KillBossQuest

void KillBossQuest::OnStart() {
    for (Enemy* e : engine::Runtime::Get().FindObjectsOfType<Enemy>()) {
        if (!e->IsBoss()) continue;
        _boss.Reset(e);
        e->Died.Subscribe(this, &KillBossQuest::OnBossDie);
        // One boss is tracked: if the search returns two, the death of the second goes unreported.
        break;
    }
}

void KillBossQuest::OnKill() {
    if (_boss) _boss->Died.Unsubscribe(this, &KillBossQuest::OnBossDie);
    _boss.Reset(nullptr);
}

void KillBossQuest::OnBossDie(Unit* unit) {
    if (unit) unit->Died.Unsubscribe(this, &KillBossQuest::OnBossDie);
    if (QuestManager* m = QuestManager::Instance()) m->KillBoss(this);
}

// ---- AttachToWallQuest

void AttachToWallQuest::OnStart() {
    _level.Reset(GameController::CurrentLevel());
    if (!_level) return;
    // A level that is already running is hooked at once, since its LevelStarted may have been
    // raised before this quest could subscribe.
    if (_level->LevelIsStarted)
        OnLevelStarted();
    else
        _level->LevelStarted.Subscribe(this, &AttachToWallQuest::OnLevelStarted);
}

void AttachToWallQuest::OnLevelStarted() {
    if (_level) _level->LevelStarted.Unsubscribe(this, &AttachToWallQuest::OnLevelStarted);
    // Any link of this chain may be null. _joint is then empty and no attachment is counted.
    GeneralObjects* objects = GeneralObjects::Instance();
    PlayerController* hero = objects ? objects->PlayerController() : nullptr;
    WebShooter* shooter = hero ? hero->WebShooter() : nullptr;
    _joint.Reset(shooter ? shooter->ConnectJoint() : nullptr);
    if (_joint) _joint->Attached.Subscribe(this, &AttachToWallQuest::OnAttached);
}

void AttachToWallQuest::OnKill() {
    // The quest can be killed before or after the level starts, so both possible subscriptions are
    // removed.
    if (_level) _level->LevelStarted.Unsubscribe(this, &AttachToWallQuest::OnLevelStarted);
    if (_joint) _joint->Attached.Unsubscribe(this, &AttachToWallQuest::OnAttached);
    _joint.Reset(nullptr);
}

void AttachToWallQuest::OnAttached() {
    if (QuestManager* m = QuestManager::Instance()) m->AttachToWall(this);
}

// ---- DestroyShelfQuestQuest

void DestroyShelfQuestQuest::OnStart() {
    for (QuestDestuctable* d : engine::Runtime::Get().FindObjectsOfType<QuestDestuctable>()) {
        _destuctables.emplace_back(d);
        d->Destcructed.Subscribe(this, &DestroyShelfQuestQuest::OnDestructed);
    }
}

void DestroyShelfQuestQuest::OnKill() {
    for (const auto& d : _destuctables)
        if (d) d->Destcructed.Unsubscribe(this, &DestroyShelfQuestQuest::OnDestructed);
    _destuctables.clear();
}

void DestroyShelfQuestQuest::OnDestructed() {
    // The event does not say which shelf broke, so each raise counts as one.
    if (QuestManager* m = QuestManager::Instance()) m->DestructShelf(this);
}

// ---- EarnMoneyQuest

void EarnMoneyQuest::OnStart() {
    if (ProgressObserver* p = ProgressObserver::Instance()) {
        p->CurrencyAdded.Subscribe(this, &EarnMoneyQuest::OnCurrencyAdded);
        _listening = true;
    }
}

void EarnMoneyQuest::OnKill() {
    // _listening is set only where OnStart found an observer, so a quest that never subscribed
    // does not unsubscribe.
    if (ProgressObserver* p = ProgressObserver::Instance(); p && _listening)
        p->CurrencyAdded.Unsubscribe(this, &EarnMoneyQuest::OnCurrencyAdded);
    _listening = false;
}

void EarnMoneyQuest::OnCurrencyAdded(CurrencyType type, int count) {
    // A gain of 50 banknotes passes; a change of -50, or any other currency, stops here.
    if (type != CurrencyType::Banknote || count <= 0) return;
    QuestManager* m = QuestManager::Instance();
    if (!m) return;
    // The count is added and saved before UpdateEarnMoney raises its event, so listeners read the
    // new total.
    m->EarnCurrency(this, count);
    m->UpdateEarnMoney();
}

void EarnMoneyQuest::CompleteQuest() {
    // Step calls this before KillQuest, so the InitQuests behind UpdateQuests runs nested inside
    // Step, ahead of its final Save.
    Quest::CompleteQuest();
    if (QuestManager* m = QuestManager::Instance()) m->UpdateQuests();
}

}  // namespace game::Quests
