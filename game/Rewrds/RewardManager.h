#pragma once
// Relays the advertising service's rewarded callbacks to the game: RewardLoaded once an advertisement
// has loaded (the offers' flags go up and stay up), RewardReceived with the placement it was shown for.
// Lives in the start scene and survives scene loads.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/SDKIntegration/AdRewardType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RewardManager : public engine::Component {
public:
    using RewardReceivedHandler = engine::Event<AdRewardType>;
    using RewardHandler = engine::Event<>;

    RewardReceivedHandler RewardReceived;
    RewardHandler RewardLoaded;

    bool ShopRewardAvilable = false;
    bool MultiplyRewardAvilable = false;
    bool CaseRewardAvilable = false;
    bool BonusLevelAvilable = false;
    bool MultiplyCradAvilable = false;

    static RewardManager* Instance() { return _instance.Get(); }

    void SubscribeOnRewards();
    void OnRewarderLoaded();
    void OnRewardReceived(int placement);
    void CallRewardLoaded();
    /// Asks the service to show a rewarded advertisement for `placement`; false when none is shown.
    static bool ShowRewarded(AdRewardType placement);

    static void Reflect(engine::TypeBuilder<RewardManager>&) {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CorSubscribe();
    void SetAllAvailable();

    bool _subscribed = false;
    bool _loadedHeard = false;
    static inline engine::Ref<RewardManager> _instance;
};

}  // namespace game
