/*
 * Links a body part to its unit and ragdoll bone.
 */
#include "game/HitSystem/Bone.h"

#include "game/Units/IUnit.h"

namespace game {

void Bone::Init(IUnit* unit) {
    _unit = unit;
    _unitLife.Reset(dynamic_cast<engine::Object*>(unit));
}

IUnit* Bone::Unit() const {
    if (!_unit) return nullptr;
    // The raw pointer would dangle once the unit is destroyed.
    if (_unitLife.IsDestroyed()) return nullptr;
    return _unit;
}

void Bone::Start() {
    _ragdolledBone.Reset(GetComponent<game::RagdolledBone>());
}

}  // namespace game
