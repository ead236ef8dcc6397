/*
 * Registers the quests panel as the current instance, fills its cards and drives the badge, timer
 * text and menu button. LateStart hooks the panel to the reset timer and the current level, and
 * OnDestroy undoes both. Quest data arrives card by card through SetQuest, while the badge changes
 * only when UpdateState runs, which AddNewQuests and OnHidden do themselves.
 */
#include "game/Quests/QuestsPanel.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Daily/ResetTimer.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/Quests/QuestManager.h"
#include "game/Quests/QuestPanel.h"

namespace game::Quests {

void QuestsPanel::Reflect(engine::TypeBuilder<QuestsPanel>& t) {
    t.Field("_animator", &QuestsPanel::_animator)
        .Field("_panels", &QuestsPanel::_panels)
        .Field("_indicator", &QuestsPanel::_indicator)
        .Field("_timerText", &QuestsPanel::_timerText)
        .Field("_menuButton", &QuestsPanel::_menuButton);
}

void QuestsPanel::Awake() {
    _instance.Reset(this);
}

engine::Component* QuestsPanel::MenuButton() const {
    return _menuButton ? _menuButton->GetComponent<engine::RectTransform>() : nullptr;
}

void QuestsPanel::OnLevelStarted() {
    // Unsubscribing here makes the handler run once per LateStart subscription.
    if (_level) _level->LevelStarted.Unsubscribe(this, &QuestsPanel::OnLevelStarted);
    if (_menuButton) _menuButton->SetActive(false);
}

void QuestsPanel::OnDestroy() {
    if (_level) _level->LevelStarted.Unsubscribe(this, &QuestsPanel::OnLevelStarted);
    // _observing is set only after LateStart has registered, so a panel destroyed earlier removes
    // nothing.
    if (_observing)
        if (ResetTimer* timer = ResetTimer::Instance()) timer->RemoveTimerObserver(this);
    // Awake of a later panel may already have replaced the instance, and that one must stay.
    if (_instance.Get() == this) _instance.Reset(nullptr);
}

void QuestsPanel::LateStart() {
    if (ResetTimer* timer = ResetTimer::Instance()) {
        timer->AddTimerObserver(this);
        _observing = true;
    }
    _level.Reset(GameController::CurrentLevel());
    if (_level) _level->LevelStarted.Subscribe(this, &QuestsPanel::OnLevelStarted);
}

void QuestsPanel::SetQuest(int index, QuestType kind, Quest* quest, const RewardData& reward, bool isNew) {
    if (index < 0 || index >= static_cast<int>(_panels.size()) || !_panels[index]) return;
    QuestPanel* panel = _panels[index].Get();
    panel->SetQuest(kind, quest, reward, isNew);
    if (QuestManager* m = QuestManager::Instance()) {
        // Dropping the old subscription first keeps a card that is set twice from being updated
        // twice, and stops money updates for a card whose kind changed from EarnMoney.
        m->UpdateEarnMoneyQuest.Unsubscribe(panel, &QuestPanel::UpdateSelf);
        if (kind == QuestType::EarnMoney) m->UpdateEarnMoneyQuest.Subscribe(panel, &QuestPanel::UpdateSelf);
    }
}

bool QuestsPanel::IndicatorOn() const {
    // Unseen quests light the badge whatever the cards show; otherwise one NeedEarn card is
    // enough, so InProcess, Completed, NeedEarn gives true.
    if (_containsNewQuests) return true;
    for (const auto& p : _panels)
        if (p && p->QuestPanelState() == QuestPanelState::NeedEarn) return true;
    return false;
}

void QuestsPanel::UpdateState() {
    if (_indicator) _indicator->SetActive(IndicatorOn());
}

void QuestsPanel::AddNewQuests() {
    _containsNewQuests = true;
    UpdateState();
}

void QuestsPanel::OnShown() {
    _containsNewQuests = false;
    if (QuestManager* m = QuestManager::Instance(); m && m->HasData()) {
        // Set before Save below, so the saved data already counts the quests as looked at.
        m->QuestData().QuestsChecked = true;
        // The cards show the latest counts each time the panel opens.
        for (const auto& p : _panels)
            if (p) p->UpdateSelf();
        m->Save();
    }
}

void QuestsPanel::OnHidden() {
    // Repeats the seen marking, so quests added while the panel was open do not keep the badge
    // lit; UpdateState must follow, as OnShown leaves the badge alone.
    OnShown();
    UpdateState();
}

void QuestsPanel::Hide() {
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->SetSpeed(1);
        _animator->Play("Hide Full", 0, 0.0f);
    }
}

void QuestsPanel::OnTimerPrint(const std::string& timer) {
    if (_timerText) _timerText->SetText(timer.empty() ? "" : timer);
}

}  // namespace game::Quests
