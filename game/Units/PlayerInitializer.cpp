#include "game/Units/PlayerInitializer.h"

#include "game/Units/Unit.h"

namespace game {

void PlayerInitializer::Initialize(Unit* unit) {
    _unit.Reset(unit);
}

Unit* PlayerInitializer::InitializedUnit() const {
    return _unit.Get();
}

}  // namespace game
