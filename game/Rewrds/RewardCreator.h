#pragma once
// Grants a reward that flies to the wallet: the amount is written to the pending slots at once (and
// saved), the icons burst out and fly, and the amount is added when the first icon arrives. If the
// scene ends first, the next scene's wallet pays it from the pending slots.
#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Rewrds/RewardType.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIExplosion;

class RewardCreator : public engine::Component {
public:
    static RewardCreator* Instance() { return _instance.Get(); }

    /// Grants `value` of `rewardType` in pending slot `number`, flying from `pointFrom`.
    void Create(RewardType rewardType, int value, engine::Transform* pointFrom, int number);
    void OnFirstElementReached(int number);

    static void Reflect(engine::TypeBuilder<RewardCreator>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Prefab _moneyTemplate;
    engine::Prefab _cardTemplate;
    engine::Ref<UIExplosion> _uIExplosion;
    engine::Ref<engine::Transform> _walletPoint;
    engine::Ref<engine::Transform> _cardWalletPoint;
    int _moneyCount = 10;
    /// Keys fly one icon each, up to this many.
    int _maxKeyIcons = 10;

    static inline engine::Ref<RewardCreator> _instance;
};

}  // namespace game
