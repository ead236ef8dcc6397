#include "game/Units/BossInitializer.h"

#include "game/Units/StrongEnemy.h"

namespace game {

void BossInitializer::Awake() {
    _strongEnemy.Reset(GetComponent<StrongEnemy>());
}

StrongEnemy* BossInitializer::Boss() const {
    return _strongEnemy.Get();
}

}  // namespace game
