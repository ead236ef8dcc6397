#include "game/Rewrds/MultiplierRewardButton.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/Frame/GameSettings.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/Rewrds/FinishBanconteReward.h"
#include "game/Rewrds/RewardManager.h"

namespace game {

void MultiplierRewardButton::Reflect(engine::TypeBuilder<MultiplierRewardButton>& t) {
    t.Field("_parent", &MultiplierRewardButton::_parent)
        .Field("_gameSettings", &MultiplierRewardButton::_gameSettings)
        .Field("_text", &MultiplierRewardButton::_text);
}

void MultiplierRewardButton::Start() {
    if (!LevelManager::Instance()) return;
    if (_text)
        _text->SetText("x" + std::to_string(_gameSettings ? _gameSettings->RewardMultiplier : 1) +
                       " FOR FREE");
    _level.Reset(GameController::CurrentLevel());
    if (_level) {
        _level->LevelFeild.Subscribe(this, &MultiplierRewardButton::OnLevelFeild);
        _level->LevelWin.Subscribe(this, &MultiplierRewardButton::OnLevelWin);
    }
}

void MultiplierRewardButton::OnDestroy() {
    if (_level) {
        _level->LevelFeild.Unsubscribe(this, &MultiplierRewardButton::OnLevelFeild);
        _level->LevelWin.Unsubscribe(this, &MultiplierRewardButton::OnLevelWin);
    }
}

void MultiplierRewardButton::OnLevelWin() {
    RewardManager* ads = RewardManager::Instance();
    if (_parent) _parent->SetActive(ads && ads->MultiplyRewardAvilable);
}

void MultiplierRewardButton::OnLevelFeild() {
    if (_parent) _parent->SetActive(false);
}

void MultiplierRewardButton::ShowReward() {
    // An advertisement watched from here must multiply the reward it offers: the finish reward view
    // asks for it and applies what arrives (once). Asked for on its own, the reward would arrive with
    // nothing to act on it, an advertisement watched for nothing.
    for (FinishBanconteReward* reward : engine::Runtime::Get().FindObjectsOfType<FinishBanconteReward>())
        if (!reward->Rewarded()) {
            reward->ShowReward();
            return;
        }
}

void MultiplierRewardButton::Hide() {
    if (engine::Transform* parent = transform()->Parent()) parent->gameObject()->SetActive(false);
}

}  // namespace game
