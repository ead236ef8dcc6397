#include "game/BonusLevel/BonusLevelController.h"

#include "engine/content/Reflection.h"

namespace game {

void BonusLevelController::Awake() {
    _instance.Reset(this);
}

void BonusLevelController::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void BonusLevelController::Reflect(engine::TypeBuilder<BonusLevelController>& t) {
    t.Field("_isBonusLevel", &BonusLevelController::_isBonusLevel)
        .Field("_isBossLevel", &BonusLevelController::_isBossLevel);
}

}  // namespace game
