#pragma once
// The finish screen's rewards: comes in on a win or a loss with the level's banknote reward.
#include "engine/core/Ref.h"
#include "game/Interface/InterfaceElement.h"

namespace game {

class CardsReward;
class FinishBanconteReward;

class RewardPanel : public InterfaceElement {
public:
    void OnLevelWin() override;
    void OnLevelFeild() override;
    void Hide();

    static void Reflect(engine::TypeBuilder<RewardPanel>& t);

private:
    void Appear(bool win);

    engine::Ref<FinishBanconteReward> _banknoteReward;
    // The cards a won level drops on locked skins, shown beside the banknotes (in a run only).
    engine::Ref<CardsReward> _cardsReward;
};

}  // namespace game
