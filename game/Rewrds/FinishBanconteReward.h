#pragma once
// The finish screen's banknote reward: "+N" for the level's finish reward, and, when a rewarded
// advertisement is ready, a badge that multiplies it once.
#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Interface/ActionList.h"
#include "game/SDKIntegration/AdRewardType.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CustomButton;
class GameSettings;

class FinishBanconteReward : public engine::Component {
public:
    void Init(engine::Transform* parent);
    void Show();
    void UpdateState();
    void SetDefault();
    void SetRewardAvilable();
    void UpdateTotalCount();
    void ShowReward();
    void OnRewardRecieved(AdRewardType type);
    bool Rewarded() const { return _rewarded; }
    /// Whether the multiplier offer is on screen now.
    bool Offered() const;
    /// What the player presses for the multiplier (null without one).
    engine::GameObject* OfferBadge() const { return _rewardPanel.Get(); }

    static void Reflect(engine::TypeBuilder<FinishBanconteReward>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CorUpdateTotal();

    engine::Ref<engine::Text> _rewardCountText;
    engine::Asset<GameSettings> _gameSettings;
    engine::Ref<engine::GameObject> _rewardPanel;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<CustomButton> _customButton;
    ActionList _showRewardEvent;
    bool _rewarded = false;
    bool _listening = false;
    bool _offerReported = false;  // the offer's analytics event goes out once per element
};

}  // namespace game
