#pragma once
#include "game/HitSystem/Bone.h"

namespace game {

/// A hero's body part: takes blows from bullets and traps (unless it is being returned to animation)
/// and keeps its body under the hero's speed limit.
class PlayerBone : public Bone {
public:
    void Hit(const HitData& hitData) override;
    /// Sets the speed limit.
    void InitSpeed(float maxVelocity) { _maxVelocity = maxVelocity; }
    float MaxVelocity() const { return _maxVelocity; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float _maxVelocity = 0;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace game
