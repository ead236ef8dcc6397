/*
 * Tracks which pick-ups of a level have been taken, across visits, and works out the banknotes
 * owed at its end. Start removes pick-ups whose positions are stored for the level, then listens
 * to the remaining ones and to the level's events. The position list begins with the stored
 * entries and grows with each pick-up, so writing it out whole never loses earlier visits. A win
 * or a loss sets the reward total, and Save then stores the positions and queues that total as a
 * pending entry, so it has to come after the result is known.
 */
#include "game/Progress/CollectController.h"

#include <glm/geometric.hpp>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/Progress/CollectableCurrency.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Progress/StringToPositionsConverter.h"
#include "game/Rewrds/LevelFinishRewards.h"

namespace game {

namespace {
// Without a level manager the level counts as 0, which lets the event record and the win handler
// run without one.
int CurrentLevel() {
    LevelManager* manager = LevelManager::Instance();
    return manager ? manager->CurrentLevel() : 0;
}
}  // namespace

void CollectController::Reflect(engine::TypeBuilder<CollectController>& t) {
    t.Field("_levelFinishRewards", &CollectController::_levelFinishRewards);
}

void CollectController::Awake() {
    // The first controller keeps the slot; a later one only logs the error.
    if (_instance && _instance.Get() != this) {
        engine::Log::Error("More then 1 Collect Controller on the scene");
        return;
    }
    _instance.Reset(this);
}

void CollectController::OnDestroy() {
    for (const auto& c : _currencies)
        if (c) c->Collected.Unsubscribe(this, &CollectController::OnCollect);
    if (_level) {
        _level->LevelFeild.Unsubscribe(this, &CollectController::OnLevelFeiled);
        _level->LevelRestarted.Unsubscribe(this, &CollectController::OnLevelRestart);
        _level->LevelWin.Unsubscribe(this, &CollectController::OnLevelWin);
    }
    if (_instance.Get() == this) _instance.Reset(nullptr);
}

void CollectController::Start() {
    if (!LevelManager::Instance()) return;
    // Removal has to come before the search below, so that pick-ups taken earlier are never
    // subscribed to.
    RemoveCollectedCurrency();
    // Both types get an entry up front, so readers of the map find a zero even when nothing is
    // collected.
    _collectedCurrency[CurrencyType::Banknote] = 0;
    _collectedCurrency[CurrencyType::Key] = 0;
    for (CollectableCurrency* c : engine::Runtime::Get().FindObjectsOfType<CollectableCurrency>()) {
        // Objects destroyed a moment ago can still turn up in the search, so those already marked
        // are skipped.
        if (c->gameObject()->IsDestroying()) continue;
        _currencies.emplace_back(c);
        c->Collected.Subscribe(this, &CollectController::OnCollect);
    }
    _level.Reset(GameController::CurrentLevel());
    if (_level) {
        _level->LevelFeild.Subscribe(this, &CollectController::OnLevelFeiled);
        _level->LevelRestarted.Subscribe(this, &CollectController::OnLevelRestart);
        _level->LevelWin.Subscribe(this, &CollectController::OnLevelWin);
    }
}

void CollectController::RemoveCollectedCurrency() {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress) return;
    const int level = CurrentLevel();
    if (!progress->LevelsInfo.ContainsKey(level)) {
        progress->LevelsInfo.Add(level, "");
        return;
    }
    // The loaded positions stay in the list after this method, as later writes replace the level's
    // whole text.
    _currenciesToDelete = StringToPositionsConverter::GetVecotorsFromStr(progress->LevelsInfo[level]);
    for (CollectableCurrency* c : engine::Runtime::Get().FindObjectsOfType<CollectableCurrency>()) {
        const engine::Vector3 at = c->transform()->Position();
        for (const engine::Vector3& stored : _currenciesToDelete) {
            // Positions are matched with a tolerance, not exactly. For a stored (2, 0, 5), a
            // pick-up at (2.5, 0, 5) is 0.5 away and is removed, while one at (3.5, 0, 5) is 1.5
            // away and stays.
            if (glm::distance(stored, at) <= kSameSpot) {
                engine::Object::Destroy(c->gameObject());
                break;
            }
        }
    }
}

// The currency must not be null. This records only the position; the visit's counters change in
// OnCollect, through the pick-up's Collected event.
void CollectController::CollectCurrency(CollectableCurrency* currency) {
    const engine::Vector3 at = currency->transform()->Position();
    _currenciesToDelete.push_back(at);
    // Remembered at once, in the same write that pays it: a level left by the pause menu or a game
    // closed mid-level must not offer (and pay) the same pick-up again.
    if (ProgressObserver* progress = ProgressObserver::Instance(); progress && LevelManager::Instance()) {
        std::string text;
        for (const engine::Vector3& p : _currenciesToDelete)
            text += StringToPositionsConverter::ToText(p);
        const int level = CurrentLevel();
        if (progress->LevelsInfo.ContainsKey(level))
            progress->LevelsInfo[level] = text;
        else
            progress->LevelsInfo.Add(level, text);
    }
    engine::EventLog::Record("Collected",
                             {{"level", CurrentLevel()},
                              {"type", currency->GetCurrencyType() == CurrencyType::Key ? "Key" : "Banknote"},
                              {"amount", currency->Count()},
                              {"position", StringToPositionsConverter::ToText(at)}});
}

void CollectController::OnCollect(CurrencyType type, int count) {
    _collectedCurrency[type] += count;
}

// The total is replaced, not increased, so anything passed to AddTotalBalance before the result is
// dropped. Without a rewards asset the reward is 0.
void CollectController::OnLevelWin() {
    _totalBanknote = _levelFinishRewards ? _levelFinishRewards->GetReward(CurrentLevel(), false) : 0;
}

void CollectController::OnLevelFeiled() {
    if (!LevelManager::Instance()) return;
    _totalBanknote = _levelFinishRewards ? _levelFinishRewards->GetReward(CurrentLevel(), true) : 0;
}

void CollectController::Save() {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!LevelManager::Instance() || !progress) return;
    // The next button may be pressed again before the next scene is up: the visit is stored once.
    if (_saved) return;
    // Set only after the checks above, so a call made while the manager or the progress is absent
    // doesn't use up the single save.
    _saved = true;
    std::string text;
    for (const engine::Vector3& p : _currenciesToDelete)
        text += StringToPositionsConverter::ToText(p);
    const int level = CurrentLevel();
    if (progress->LevelsInfo.ContainsKey(level))
        progress->LevelsInfo[level] = text;
    else
        progress->LevelsInfo.Add(level, text);
    // A finish reward still waiting from an earlier visit (its wallet never started) is kept, not
    // written over.
    int amount = _totalBanknote;
    // With 50 still waiting as Money and a total of 120, the slot ends up holding 170. Only a
    // Money entry is added in, since other types don't count banknotes.
    if (progress->NotAddedInfo.ContainsKey(kFinishSlot)) {
        const NotAddedData& waiting = progress->NotAddedInfo[kFinishSlot];
        if (waiting.NotAddedType == NotAddedType::Money) amount += waiting.Value;
        progress->NotAddedInfo[kFinishSlot] = NotAddedData(NotAddedType::Money, amount);
    } else {
        progress->NotAddedInfo.Add(kFinishSlot, NotAddedData(NotAddedType::Money, amount));
    }
    // One save at the end covers both the positions and the pending reward.
    ProgressObserver::Save();
}

}  // namespace game
