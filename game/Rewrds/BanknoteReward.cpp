/*
 * Settles a case's banknote prize in one call. Open() fixes the amount, hands it to the running
 * level's total or to the saved progress, then records it and writes it on the label. Init() puts
 * the element in its place under a parent beforehand, and Kill() only switches the object off, so
 * the amount can still be read through Amount() afterwards.
 */
#include "game/Rewrds/BanknoteReward.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Frame/GameSettings.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/Progress/CollectController.h"
#include "game/Progress/ProgressObserver.h"

namespace game {

void BanknoteReward::Reflect(engine::TypeBuilder<BanknoteReward>& t) {
    t.Field("_rewardCountText", &BanknoteReward::_rewardCountText)
        .Field("_gameSettings", &BanknoteReward::_gameSettings);
}

void BanknoteReward::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
}

void BanknoteReward::Init(engine::Transform* parent) {
    if (parent) transform()->SetParent(parent, false);
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    transform()->SetSiblingIndex(2);
}

void BanknoteReward::Kill() {
    gameObject()->SetActive(false);
}

void BanknoteReward::Open() {
    if (_animator) _animator->SetEnabled(true);
    const GameSettings* settings = _gameSettings ? _gameSettings.Get() : GameSettings::Settings();
    // Integer division drops the units before the multiplication: a draw of 57 gives 5 * 10 = 50,
    // and one below 10 gives 0. Value() is read once into _amount, so the sum paid, recorded and
    // shown is the same.
    _amount = settings ? settings->BancnoteReward.Value() / 10 * 10 : 0;
    const LevelController* level = GameController::CurrentLevel();
    CollectController* collect = CollectController::Instance();
    // The level total needs both a started level and a collector; if either is missing, the prize
    // goes to the saved progress.
    if (level && level->LevelIsStarted && collect) {
        collect->AddTotalBalance(_amount);
    } else if (ProgressObserver* progress = ProgressObserver::Instance()) {
        // Paid at once outside play, and written at once: a case opened from the menu must not be
        // lost by closing the game before the next save.
        progress->AddCurrency(CurrencyType::Banknote, _amount);
        ProgressObserver::Save();
    }
    engine::EventLog::Record("CaseOpened", {{"content", "banknotes"}, {"count", _amount}});
    if (_rewardCountText) _rewardCountText->SetText("+" + std::to_string(_amount));
}

}  // namespace game
