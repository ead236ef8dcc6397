#include "game/Skins/TryMoreButton.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "game/SDKIntegration/SdkFacade.h"

namespace game {

void TryMoreButton::Reflect(engine::TypeBuilder<TryMoreButton>& t) {
    t.Base<InterfaceElement>();
}

void TryMoreButton::Show() {
    // It may have been switched off by an earlier refill: it comes back for the next offer.
    gameObject()->SetActive(true);
    EnableAnimator();
    Trigger("Show");
    engine::EventLog::Record("PanelShown", {{"name", gameObject()->Name()}});
}

void TryMoreButton::Hide() {
    gameObject()->SetActive(false);
}

bool TryMoreButton::IsShown() const {
    return gameObject()->ActiveInHierarchy();
}

void TryMoreButton::ShowReward() {
    SdkFacade::ShowRewarded(AdRewardType::open_case);
}

}  // namespace game
