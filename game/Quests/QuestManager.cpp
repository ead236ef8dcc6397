/*
 * Keeps the record of the three daily quests and moves it through drawing, starting, counting and
 * completion. Load reads or creates the record, repairs a bad set and calls InitQuests, which
 * renews the quests on a new day and starts the unfinished ones; SetQuests later hands them to the
 * panel. While a level runs, quest components report through KillEnemy, FinishLevel and the like,
 * which all end in Step. Everything works on the shared _questData, so Load must run before the
 * other calls that dereference it. Changes are written back with Save.
 */
#include "game/Quests/QuestManager.h"

#include <algorithm>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/LocalClock.h"
#include "game/Daily/ResetTimer.h"
#include "game/Frame/GameSettings.h"
#include "game/Frame/ListSupport.h"
#include "game/GameManager/LevelManager.h"
#include "game/Quests/Quest.h"
#include "game/Quests/QuestsPanel.h"
#include "game/Quests/QuestsTables.h"
#include "game/Save/ClassSerializer.h"
#include "game/Save/SavePathsSettings.h"

namespace game::Quests {

namespace {

// Gives the event log stable text for a kind. "Unknown" is reached only by a value outside the
// seven listed.
const char* KindName(QuestType kind) {
    switch (kind) {
        case QuestType::SaveGirl:
            return "SaveGirl";
        case QuestType::FinishLevel:
            return "FinishLevel";
        case QuestType::KillEnemy:
            return "KillEnemy";
        case QuestType::KillBoss:
            return "KillBoss";
        case QuestType::AttachToWall:
            return "AttachToWall";
        case QuestType::DestroyShelf:
            return "DestroyShelf";
        case QuestType::EarnMoney:
            return "EarnMoney";
    }
    return "Unknown";
}

// Compares UTC ticks, so the order does not depend on the local offset. With now on the 4th and a
// stored moment on the 5th, the 5th is returned.
engine::LocalTime Later(const engine::LocalTime& a, const engine::LocalTime& b) {
    return a.utcTicks >= b.utcTicks ? a : b;
}

}  // namespace

void QuestManager::Reflect(engine::TypeBuilder<QuestManager>& t) {
    t.Field("_quests", &QuestManager::_quests).Field("_resetTimer", &QuestManager::_resetTimer);
}

void QuestManager::Awake() {
    _instance.Reset(this);
}

void QuestManager::OnDestroy() {
    // The unsubscription depends on the flag set in InitQuests, so a manager destroyed before its
    // quests were initialised leaves the timer alone.
    if (_resetTimer && _resetSubscribed) _resetTimer->NeedReset.Unsubscribe(this, &QuestManager::OnNeedReset);
    // The shared instance is cleared only if it still points here; a manager that has since taken
    // over in Awake keeps its place.
    if (_instance.Get() == this) _instance.Reset(nullptr);
}

// Returns a reference into the record, so Step can add to the counter in place. _questData must
// not be null. A value outside the seven kinds falls through to DamageTime, which none of the
// cases use.
int& QuestManager::Counter(QuestType kind) {
    Quests::QuestData& d = *_questData;
    switch (kind) {
        case QuestType::SaveGirl:
            return d.GirlsSaved;
        case QuestType::FinishLevel:
            return d.LevelsFinishd;
        case QuestType::KillEnemy:
            return d.EnemiesKilled;
        case QuestType::KillBoss:
            return d.BossesKilled;
        case QuestType::AttachToWall:
            return d.AttachesToWall;
        case QuestType::DestroyShelf:
            return d.ShelvesDestroyed;
        case QuestType::EarnMoney:
            return d.MoneyEarned;
    }
    return d.DamageTime;
}

// Mirrors Counter for the goals; SetNewQuests assigns through the reference it returns. A new kind
// needs a case in Counter, Target, Earned and KindName alike, or it ends up on their fallbacks.
int& QuestManager::Target(QuestType kind) {
    Quests::QuestData& d = *_questData;
    switch (kind) {
        case QuestType::SaveGirl:
            return d.TargetGirlsSaved;
        case QuestType::FinishLevel:
            return d.TargetLevelsFinishd;
        case QuestType::KillEnemy:
            return d.TargetEnemiesKilled;
        case QuestType::KillBoss:
            return d.TargetBossesKilled;
        case QuestType::AttachToWall:
            return d.TargetAttachesToWall;
        case QuestType::DestroyShelf:
            return d.TargetShelvesDestroyed;
        case QuestType::EarnMoney:
            return d.TargetMoneyEarned;
    }
    return d.TargetDamageTime;
}

// The flag tells whether the reward of a kind was collected, which is separate from its counter
// having reached the target.
bool& QuestManager::Earned(QuestType kind) {
    Quests::QuestData& d = *_questData;
    switch (kind) {
        case QuestType::SaveGirl:
            return d.GirlsSavedIsEarned;
        case QuestType::FinishLevel:
            return d.LevelsFinishdIsEarned;
        case QuestType::KillEnemy:
            return d.EnemiesKilledIsEarned;
        case QuestType::KillBoss:
            return d.BossesKilledIsEarned;
        case QuestType::AttachToWall:
            return d.AttachesToWallIsEarned;
        case QuestType::DestroyShelf:
            return d.ShelvesDestroyedIsEarned;
        case QuestType::EarnMoney:
            return d.MoneyEarnedIsEarned;
    }
    return d.DamageTimeIsEarned;
}

// Checks the key before indexing, so asking for a kind without an entry gives null and does not
// touch the dictionary. Callers must expect null.
Quest* QuestManager::QuestOf(QuestType kind) const {
    return _quests.ContainsKey(kind) ? _quests[kind].Get() : nullptr;
}

void QuestManager::Load() {
    bool isLoaded = false;
    // isLoaded separates a record read from the save from a fresh one, and it later decides
    // whether a problem is worth a warning.
    _questData = ClassSerializer<Quests::QuestData>::DeserializerClass(_saveName, isLoaded);
    if (!isLoaded) {
        if (LevelManager::Instance())
            if (SavePathsSettings* paths = SavePathsSettings::Instance())
                paths->AddPath(std::string(_savePath) + _saveName, _saveName);
        _questData = std::make_unique<Quests::QuestData>();
        Save();
        _questData->LastActivityTime = engine::LocalClock::FormatRoundTrip(engine::LocalClock::Now());
        SetNewQuests();
    }
    // Sorting a copy brings equal kinds next to each other for adjacent_find while the saved
    // order, which is the slot order on the panel, stays as it was. For example, KillBoss,
    // SaveGirl, KillBoss is found to hold a repeat.
    std::vector<QuestType> kinds = _questData->LastQuests;
    std::sort(kinds.begin(), kinds.end());
    const bool distinct = std::adjacent_find(kinds.begin(), kinds.end()) == kinds.end();
    // A hand-edited or damaged set (not three different kinds) is replaced.
    if (_questData->LastQuests.size() != 3 || !distinct || _questData->QuestRewardDatas.size() != 3) {
        if (isLoaded)
            engine::Log::Warning("{0}: LastQuests: not three different quests with three rewards; new quests drawn",
                                 saves::GetPath(_saveName));
        SetNewQuests();
    } else if (isLoaded && !engine::LocalClock::ParseRoundTrip(_questData->LastActivityTime)) {
        // Only a warning is needed here: InitQuests parses the same text again and falls back to
        // the current moment.
        engine::Log::Warning("{0}: LastActivityTime: \"{1}\" is not a local moment; counted as now",
                             saves::GetPath(_saveName), _questData->LastActivityTime);
    }
    // Runs after the check above, so its loop meets three different kinds. The Save that follows
    // stores the activity time it writes.
    InitQuests();
    Save();
}

void QuestManager::Save() {
    // Does nothing until a record exists.
    if (_questData) ClassSerializer<Quests::QuestData>::SerializeClass(*_questData, _saveName);
}

// Draws three different kinds with targets and rewards, replacing the current set and its
// progress, and saves the result. It does not start the new quests; InitQuests does that
// afterwards.
void QuestManager::SetNewQuests() {
    Quests::QuestData& d = *_questData;
    d.Reset();
    d.LastQuests.assign(3, QuestType::SaveGirl);
    const GameSettings* settings = GameSettings::Settings();
    const QuestsTasks* tasks = settings && settings->QuestsTasks ? settings->QuestsTasks.Get() : nullptr;
    const QuestsRewards* rewardTable =
        settings && settings->QuestsRewards ? settings->QuestsRewards.Get() : nullptr;
    // This is a copy, so shuffling it leaves the settings table in its own order. Taking the first
    // three after the shuffle gives three different table entries.
    std::vector<QuestReward> rewards = rewardTable ? rewardTable->QuestRewards : std::vector<QuestReward>{};
    ListSupport<QuestReward>::RandomizeList(rewards);
    // All components are killed, not just the last three, so that no old quest goes on reporting
    // into the new record.
    for (const auto& kind : _quests.Keys())
        if (Quest* q = QuestOf(kind)) q->KillQuest();
    std::vector<QuestType> pool = _quests.Keys();
    if (pool.size() < 3) {
        engine::Log::Error("The quest manager needs at least three quest kinds, it has {0}", pool.size());
        // The draw below ends only once it has three different kinds, so a short pool is filled up
        // from the values 0 to 6. A pool of one gains two. Kinds added this way have no component,
        // so QuestOf returns null for them and they are not started.
        for (int k = 0; k < 7 && pool.size() < 3; ++k)
            if (std::find(pool.begin(), pool.end(), static_cast<QuestType>(k)) == pool.end())
                pool.push_back(static_cast<QuestType>(k));
    }
    std::vector<QuestType> drawn;
    while (drawn.size() < 3) {
        const QuestType kind = pool[engine::Random::Range(0, static_cast<int>(pool.size()) - 1)];
        // A repeated kind is thrown away and drawn again, which keeps the three different, as Load
        // demands.
        if (std::find(drawn.begin(), drawn.end(), kind) != drawn.end()) continue;
        drawn.push_back(kind);
        // Without a task table each quest asks for a single step.
        int target = 1;
        if (tasks) {
            switch (kind) {
                case QuestType::SaveGirl:
                    target = tasks->SaveGirlsRange.Value();
                    break;
                case QuestType::FinishLevel:
                    target = tasks->FinishLevelsRange.Value();
                    break;
                case QuestType::KillEnemy:
                    target = tasks->KillEnemiesRange.Value();
                    break;
                case QuestType::KillBoss:
                    target = tasks->KillBossesRange.Value();
                    break;
                case QuestType::AttachToWall:
                    // Integer division rounds down to a multiple of 5: 23 becomes 20, and 4
                    // becomes 0.
                    target = tasks->AttachToWallRange.Value() / 5 * 5;
                    break;
                case QuestType::DestroyShelf:
                    target = tasks->DestroyShelvesRange.Value();
                    break;
                case QuestType::EarnMoney:
                    // Rounded down to tens in the same way: 137 becomes 130.
                    target = tasks->EarnMoneyRange.Value() / 10 * 10;
                    break;
            }
        }
        Target(kind) = target;
    }
    d.LastQuests = drawn;
    d.QuestRewardDatas.clear();
    for (size_t i = 0; i < 3; ++i) {
        // A slot without a table entry still gets a default reward. The list must hold three,
        // because SetQuests reads it by slot index and Load rejects any other size.
        RewardData r;
        if (i < rewards.size()) {
            r.QuestRewardType = rewards[i].RewardType;
            r.Reward = rewards[i].Value.Value();
            // Only entries marked Round are cut to tens, so 47 is given as 40 with the mark and as
            // 47 without it.
            if (rewards[i].Round) r.Reward = r.Reward / 10 * 10;
        }
        d.QuestRewardDatas.push_back(r);
    }
    engine::EventLog::Record("QuestsRenewed",
                             {{"quest0", KindName(drawn[0])},
                              {"quest1", KindName(drawn[1])},
                              {"quest2", KindName(drawn[2])},
                              {"target0", Target(drawn[0])},
                              {"target1", Target(drawn[1])},
                              {"target2", Target(drawn[2])},
                              {"date", engine::LocalClock::FormatRoundTrip(engine::LocalClock::Now())}});
    Save();
}

// Decides whether the day has changed since the last activity, renews the quests if so, stamps the
// activity time and starts the unfinished quests. It runs at load, after a reset and, through
// UpdateQuests, when the money quest completes. It does not save; that is left to the callers.
void QuestManager::InitQuests() {
    Quests::QuestData& d = *_questData;
    const engine::LocalTime now = engine::LocalClock::Now();
    const auto parsed = engine::LocalClock::ParseRoundTrip(d.LastActivityTime);
    const engine::LocalTime t = parsed ? *parsed : now;
    if (_resetTimer && !_resetSubscribed) {
        // Once per scene: a second subscription would renew the quests twice at one midnight.
        _resetTimer->NeedReset.Subscribe(this, &QuestManager::OnNeedReset);
        _resetSubscribed = true;
    }
    // The timer is given the stored moment before it is asked whether a reset is due.
    if (_resetTimer) _resetTimer->SetLastActivity(t);
    // Without a timer, local days are compared: activity at 23:50 and a start at 00:10 count as a
    // new day, though only twenty minutes passed.
    const bool needReset =
        _resetTimer ? _resetTimer->GetNeedReset() : ResetTimer::LocalDay(now) > ResetTimer::LocalDay(t);
    if (needReset) SetNewQuests();
    // A clock set back does not move the last activity back: the day it left is not renewed again.
    const engine::LocalTime last = needReset ? now : Later(now, t);
    d.LastActivityTime = engine::LocalClock::FormatRoundTrip(last);
    if (_resetTimer) _resetTimer->SetLastActivity(last);
    // Finished quests are not started, so their counters stay put, and kinds without a component
    // are skipped.
    for (QuestType kind : d.LastQuests)
        if (Quest* q = QuestOf(kind); q && !q->CheckIsCompleted()) q->StartQuest();
}

void QuestManager::SetQuests() {
    QuestsPanel* panel = QuestsPanel::Instance();
    if (!panel || !_questData) return;
    Quests::QuestData& d = *_questData;
    // Both lists are read with the same index. That works because Load and SetNewQuests keep them
    // at three entries each.
    for (size_t i = 0; i < 3 && i < d.LastQuests.size(); ++i)
        panel->SetQuest(static_cast<int>(i), d.LastQuests[i], QuestOf(d.LastQuests[i]), d.QuestRewardDatas[i],
                        true);
    if (d.QuestsChecked)
        panel->UpdateState();
    else
        panel->AddNewQuests();
}

void QuestManager::OnNeedReset() {
    const engine::LocalTime now = engine::LocalClock::Now();
    // The new moment is stamped before InitQuests runs, so that call measures from now and not
    // from the previous day, which would draw a second set.
    _questData->LastActivityTime = engine::LocalClock::FormatRoundTrip(now);
    if (_resetTimer) _resetTimer->SetLastActivity(now);
    SetNewQuests();
    // Starts the quests just drawn; SetQuests then replaces the cards of the old set.
    InitQuests();
    SetQuests();
    Save();
    if (_resetTimer) _resetTimer->UpdateTimer();
}

// The shared path of all reports: add to the counter, log, complete the quest if its target is
// met, then save. With a target of 5, a report at 4 logs 5/5 and completes the quest in the same
// call. eventAfter chooses whether listeners are told before or after the completion step.
void QuestManager::Step(Quest* quest, QuestType kind, int by, engine::Event<>* event, bool eventAfter,
                        const char* progressText, const char* completedText) {
    if (!_questData) return;
    Counter(kind) += by;
    if (event && !eventAfter) event->Invoke();
    // The text arrives as a parameter, so fmt::runtime is needed to skip the compile-time format
    // check. {0} is the counter and {1} the target.
    engine::Log::Info(fmt::format(fmt::runtime(progressText), Counter(kind), Target(kind)));
    engine::EventLog::Record("QuestProgress",
                             {{"kind", KindName(kind)}, {"count", Counter(kind)}, {"target", Target(kind)}});
    // A null quest still counts but completes nothing. CompleteQuest runs while the quest is
    // active, and KillQuest then ends its reporting.
    if (quest && quest->CheckIsCompleted()) {
        quest->CompleteQuest();
        quest->KillQuest();
        engine::Log::Info(std::string_view(completedText));
        engine::EventLog::Record("QuestCompleted", {{"kind", KindName(kind)}});
    }
    if (event && eventAfter) event->Invoke();
    // Saving on each report keeps progress made before the level ends.
    Save();
}

void QuestManager::KillEnemy(Quest* quest) {
    Step(quest, QuestType::KillEnemy, 1, &EnemyKilled, false,
         "<color=green>[QUEST]</color> Enemies Killed {0}/{1}",
         "<color=green>[QUEST]</color> Kill Enemy Quest Completed");
}

void QuestManager::KillBoss(Quest* quest) {
    Step(quest, QuestType::KillBoss, 1, &BossKilled, false,
         "<color=green>[QUEST]</color> Bosses Killed {0}/{1}",
         "<color=green>[QUEST]</color> Kill Boss Quest Completed");
}

void QuestManager::AttachToWall(Quest* quest) {
    Step(quest, QuestType::AttachToWall, 1, &AttachedToWall, false,
         "<color=green>[QUEST]</color> Attaches To Wall {0}/{1}",
         "<color=green>[QUEST]</color> Attach To Wall Quest Completed");
}

void QuestManager::DestructShelf(Quest* quest) {
    Step(quest, QuestType::DestroyShelf, 1, &ShelfDestroyed, false,
         "<color=green>[QUEST]</color> Shelves Destroyed {0}/{1}",
         "<color=green>[QUEST]</color> Destroy Shelf Quest Completed");
}

void QuestManager::FinishLevel(Quest* quest, bool needGirl) {
    // The flag selects which of two counters one win feeds, never both. The event comes last here,
    // so its listeners already see the completed quest.
    if (needGirl)
        Step(quest, QuestType::SaveGirl, 1, &GirlSaved, true,
             "<color=green>[QUEST]</color> Girls Saved {0}/{1}",
             "<color=green>[QUEST]</color> Save Girl Quest Completed");
    else
        Step(quest, QuestType::FinishLevel, 1, &LevelFinished, true,
             "<color=green>[QUEST]</color> Level Finished {0}/{1}",
             "<color=green>[QUEST]</color> Finish Level Quest Completed");
}

void QuestManager::EarnCurrency(Quest* quest, int count) {
    if (!_questData) return;
    // Added here and not in Step, so that mMoneyEarned listeners, who receive the amount gained,
    // find the total already updated. Step then gets 0, so the sum is not counted twice, and no
    // event of its own.
    Counter(QuestType::EarnMoney) += count;
    mMoneyEarned.Invoke(count);
    Step(quest, QuestType::EarnMoney, 0, nullptr, false, "<color=green>[QUEST]</color> Money earned {0}/{1}",
         "<color=green>[QUEST]</color> Money earned Quest Completed");
}

}  // namespace game::Quests
