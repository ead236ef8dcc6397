#pragma once
// The reward screen's card: the cards a won level dropped on a skin, and, while a rewarded
// advertisement is ready and the skin is not complete, a badge that multiplies that drop once.
#include <string>

#include "engine/core/Ref.h"
#include "game/Interface/ActionList.h"
#include "game/SDKIntegration/AdRewardType.h"
#include "game/Skins/SkinPanelBase.h"

namespace game {

class CustomButton;

class FinishSkinPanel : public SkinPanelBase {
public:
    void UpdateCard(int sibling, bool init) override;
    /// The badge's action: asks for the advertisement that multiplies this card's drop.
    void ShowReward();
    bool Rewarded() const { return _rewarded; }
    bool OfferShown() const;

    static void Reflect(engine::TypeBuilder<FinishSkinPanel>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRewardReceived(AdRewardType type);
    void SetDefault();

    engine::Ref<engine::Text> _rewardText;
    engine::Ref<engine::GameObject> _rewardPanel;
    bool _rewarded = false;
    bool _rewardShown = false;
    bool _listening = false;
    engine::Ref<CustomButton> _customButton;
    ActionList _rewardEvent;
};

}  // namespace game
