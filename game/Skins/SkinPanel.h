#pragma once
// The shop's card. It has four looks, chosen afresh by every update: unlocked (the skin's picture
// fills the card; a tap selects it), buy (the price; the selected card's tap buys one card when the
// banknotes suffice), and reward (a rewarded advertisement for CardsForReward cards, offered when the
// price is out of reach). A count that rose since the last update pops up as "+N".
#include "engine/content/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Interface/ActionList.h"
#include "game/SDKIntegration/AdRewardType.h"
#include "game/Skins/SkinPanelBase.h"

namespace engine {
class RectTransform;
}

namespace game {

class CustomButton;

class SkinPanel : public SkinPanelBase {
public:
    enum class Look { None, Unlocked, BuyAffordable, BuyUnaffordable, Reward };

    /// The card under the carousel's focus.
    bool IsSelected = false;
    /// Its rewarded advertisement was used (not offered again on this card).
    bool Rewarded = false;

    void Init(const SkinCard& skinKard, engine::Transform* parent, ShopBase* shop) override;
    void Activate() override;
    void UpdateCard(int sibling, bool init) override;
    void Deactivate();
    /// Asks the shop to choose this card.
    void SetChoosen();
    /// Buys one card: paid and added in one write; the last missing one unlocks, selects and dresses.
    void BuyCard();
    /// Asks for the advertisement that gives CardsForReward cards.
    void ShowReward();

    Look CurrentLook() const { return _look; }
    std::string PriceText() const;
    std::string RewardText() const;
    CustomButton* SkinButton() const { return _skinButton.Get(); }
    bool Listening() const { return _listening; }

    static void Reflect(engine::TypeBuilder<SkinPanel>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UnlockedLook();
    void BuyLook(bool affordable);
    void RewardLook();
    void SetTap(const ActionList& actions);
    void ShowNewCards(int diff);
    void OnRewardReceived(AdRewardType type);

    engine::Ref<engine::Text> _cardPrice;
    engine::Ref<engine::Text> _cardsReward;
    engine::Color _inactiveColor{1, 1, 1, 0.45f};
    engine::Ref<engine::Transform> _buy;
    engine::Ref<engine::Transform> _reward;
    engine::Ref<engine::GameObject> _progressBar;  // "_progress" in content
    engine::Ref<engine::GameObject> _cardCount;
    engine::Ref<CustomButton> _skinButton;
    engine::Ref<engine::Image> _lightImage;
    engine::Ref<engine::RectTransform> _lockedRect;
    engine::Prefab _newCardsTemplate;
    ActionList _setSelectedEvent;
    ActionList _buyCardEvent;
    ActionList _showRwardEvent;
    int _pastCardsCount = 0;
    bool _rewardShown = false;
    bool _listening = false;
    Look _look = Look::None;
};

}  // namespace game
