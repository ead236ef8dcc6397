#pragma once
// A skin's card view, shared by the shop, the reward screen and the cases: the skin's picture filling
// up from the bottom as cards are collected, a progress bar, "held/needed", and "+N" for cards just
// added. Fills animate toward the held fraction with a speed that keeps growing, so they always land.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Skins/SkinType.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

struct SkinCard;
class ShopBase;

class SkinPanelBase : public engine::Component {
public:
    /// "+N": the cards just added.
    engine::Ref<engine::Text> RewardCardsCount;

    virtual void Activate();
    virtual void Init(const SkinCard& skinKard, engine::Transform* parent, ShopBase* shop);
    virtual void UpdateCard(int sibling, bool init);
    /// Plays the view's appearance.
    void Show();
    /// One reward drop: MinKardsReward..MaxKardsReward cards, shown after "+" and added (limited).
    void SetRewardCount();
    /// The last drop multiplied, shown after "+" and added again (limited).
    void Multiply(int multiplier);

    const SkinCard* Card() const { return _skinCard; }
    game::SkinType SkinType() const;
    int RewardCards() const { return rewardCards; }
    int CurrentCardsCount() const { return _currentCardsCount; }
    float CurrentFill() const { return _currentFill; }
    /// The "held/needed" text as shown.
    std::string CountText() const;

    static void Reflect(engine::TypeBuilder<SkinPanelBase>& t);

protected:
    SkinPanelBase() = default;
    void SetFills(float fraction);
    void ReadHeld();
    engine::Routine CorProgress();

    engine::Ref<engine::Image> _fillKardImage;
    engine::Ref<engine::Image> _fillProgressImage;
    engine::Ref<engine::Image> _closedImage;
    engine::Ref<engine::GameObject> _cardChoosenOutline;
    engine::Ref<engine::Text> _kardsCount;
    engine::Ref<engine::Animator> _aniamtor;
    engine::Ref<ShopBase> _shop;
    int _currentCardsCount = 0;
    int _targetCardsCount = 1;
    float _currentFill = 0;
    const SkinCard* _skinCard = nullptr;
    int rewardCards = 0;
    engine::RoutineHandle _progress;
};

}  // namespace game
