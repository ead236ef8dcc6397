#pragma once
// The finish screen's rewards: comes in on a win or a loss with the level's banknote reward.
#include "engine/core/Ref.h"
#include "game/Interface/InterfaceElement.h"

namespace game {

class FinishBanconteReward;

class RewardPanel : public InterfaceElement {
public:
    void OnLevelWin() override;
    void OnLevelFeild() override;
    void Hide();

    static void Reflect(engine::TypeBuilder<RewardPanel>& t);

private:
    void Appear();

    engine::Ref<FinishBanconteReward> _banknoteReward;
};

}  // namespace game
