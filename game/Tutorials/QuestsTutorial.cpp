/*
 * Keeps a hint visible until the quests panel is first shown, hiding it while the daily bonus
 * panel is open. Start either removes the hint, when progress says it was completed, or subscribes
 * to the panels, whose events drive the rest. Opening the quests panel marks completion, saves it
 * and destroys the hint.
 */
#include "game/Tutorials/QuestsTutorial.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "game/GameManager/LevelManager.h"
#include "game/Interface/ShowHideAnimatedPanel.h"
#include "game/Progress/ProgressObserver.h"

namespace game {

void QuestsTutorial::Reflect(engine::TypeBuilder<QuestsTutorial>& t) {
    t.Field("_panel", &QuestsTutorial::_panel).Field("_dailyBonusPanel", &QuestsTutorial::_dailyBonusPanel);
}

void QuestsTutorial::Start() {
    if (!LevelManager::Instance()) return;
    ProgressObserver* progress = ProgressObserver::Instance();
    if (progress && progress->TutorialCompleted) {
        Destroy(gameObject());
        return;
    }
    if (ShowHideAnimatedPanel* daily = _dailyBonusPanel.Get()) {
        // Both waits stay subscribed: the flag decides which one acts, so the order of shows and
        // hides can't leave the hint waiting for the wrong one.
        daily->Shown.Subscribe(this, &QuestsTutorial::OnDailyShown);
        daily->Hidden.Subscribe(this, &QuestsTutorial::OnDailyHidden);
        // A panel already open may have raised Shown before the subscription, so its state is read
        // directly.
        if (daily->IsShown) gameObject()->SetActive(false);
    }
    if (ShowHideAnimatedPanel* quests = _panel.Get()) quests->Shown.Subscribe(this, &QuestsTutorial::OnQuestsShown);
}

void QuestsTutorial::OnDailyShown() {
    gameObject()->SetActive(false);
}

void QuestsTutorial::OnDailyHidden() {
    gameObject()->SetActive(true);
}

void QuestsTutorial::OnQuestsShown() {
    if (ProgressObserver* progress = ProgressObserver::Instance()) {
        // Set before Save so that the written record holds it; without a progress record the hint
        // still goes, but nothing is remembered.
        progress->TutorialCompleted = true;
        ProgressObserver::Save();
    }
    engine::EventLog::Record("TutorialCompleted", {{"name", "Quests"}});
    // Done before Destroy so that a daily bonus event can't switch the object on or off while it
    // is going.
    Unsubscribe();
    Destroy(gameObject());
}

void QuestsTutorial::Unsubscribe() {
    if (ShowHideAnimatedPanel* daily = _dailyBonusPanel.Get()) {
        daily->Shown.Unsubscribe(this, &QuestsTutorial::OnDailyShown);
        daily->Hidden.Unsubscribe(this, &QuestsTutorial::OnDailyHidden);
    }
    if (ShowHideAnimatedPanel* quests = _panel.Get()) quests->Shown.Unsubscribe(this, &QuestsTutorial::OnQuestsShown);
}

void QuestsTutorial::OnDestroy() {
    Unsubscribe();
}

}  // namespace game
