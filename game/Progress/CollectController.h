#pragma once
// The level's pick-ups and its finish reward. At start it removes the pick-ups already taken on this
// level in earlier visits; on a win or a loss it works out the banknote reward; Save (the finish
// screen's next or retry) stores this visit's pick-ups and leaves the reward for the next scene's
// wallet to pay.
#include <map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Progress/CurrencyType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CollectableCurrency;
class LevelController;
struct LevelFinishRewards;

class CollectController : public engine::Component {
public:
    /// The pending slot of the finish reward.
    static constexpr int kFinishSlot = 100;
    /// Pick-ups within this distance of a stored position count as taken.
    static constexpr float kSameSpot = 1.0f;

    static CollectController* Instance() { return _instance.Get(); }

    int TotalBanknote() const { return _totalBanknote; }
    const std::map<CurrencyType, int>& CollectedCurrency() const { return _collectedCurrency; }

    void CollectCurrency(CollectableCurrency* currency);
    void AddTotalBalance(int count) { _totalBanknote += count; }
    /// Stores this visit's pick-ups and the finish reward (once per visit).
    void Save();
    void RemoveCollectedCurrency();

    void OnCollect(CurrencyType type, int count);
    void OnLevelWin();
    void OnLevelFeiled();
    void OnLevelRestart() {}

    void SetLevelFinishRewards(engine::Asset<LevelFinishRewards> rewards) {
        _levelFinishRewards = std::move(rewards);
    }

    static void Reflect(engine::TypeBuilder<CollectController>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Asset<LevelFinishRewards> _levelFinishRewards;
    int _totalBanknote = 0;
    std::vector<engine::Ref<CollectableCurrency>> _currencies;
    std::map<CurrencyType, int> _collectedCurrency;
    std::vector<engine::Vector3> _currenciesToDelete;
    engine::Ref<LevelController> _level;
    bool _saved = false;

    static inline engine::Ref<CollectController> _instance;
};

}  // namespace game
