#pragma once
// The balances on the level screen. When the scene starts it first pays what earlier scenes granted
// but did not add (rewards still flying when their scene ended, the finish reward), then counts every
// later change up or down on screen.
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Frame/CustomBehaviour.h"
#include "game/Progress/CurrencyType.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Wallet : public CustomBehaviour {
public:
    /// The pending slots that are paid; others are dropped unpaid when the slots are cleared.
    static constexpr int kFirstSlot = 0;
    static constexpr int kLastSlot = 149;

    void LateStart() override;
    void OnCurrencyChanged(CurrencyType type, int count);

    float ShownBanknotes() const { return _lastBancnoteCount; }
    float ShownKeys() const { return _lastKeysCount; }

    static void Reflect(engine::TypeBuilder<Wallet>& t);

private:
    static engine::Routine CorMoveCount(engine::Ref<Wallet> self, CurrencyType type);

    engine::Ref<engine::Text> _bancoteText;
    engine::Ref<engine::Text> _keysText;
    float _moneyDuration = 0.8f;
    float _keysDuration = 0.5f;
    float _lastBancnoteCount = 0;
    float _lastKeysCount = 0;
};

}  // namespace game
