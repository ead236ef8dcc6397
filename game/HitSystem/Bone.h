#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/HitSystem/IHit.h"
#include "game/Ragdoll/RagdolledBone.h"

namespace game {

class IUnit;

/// A unit's body part as the hit system sees it: forwards blows to its unit.
class Bone : public engine::Component, public IHit {
public:
    /// Sets the unit the part belongs to.
    void Init(IUnit* unit);
    /// The unit the part belongs to (null when unset or destroyed).
    IUnit* Unit() const;
    game::RagdolledBone* RagdolledBone() const { return _ragdolledBone.Get(); }
    void Hit(const HitData& hitData) override = 0;

protected:
    Bone() = default;
    void Start() override;

    IUnit* _unit = nullptr;
    engine::Ref<engine::Object> _unitLife;  // reads empty once the unit is destroyed
    engine::Ref<game::RagdolledBone> _ragdolledBone;
};

}  // namespace game
