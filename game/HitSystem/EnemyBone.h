#pragma once
#include "game/HitSystem/Bone.h"

namespace game {

/// An enemy's body part: every physics step of contact with another collider is a blow on its unit,
/// which decides what counts. Destroying the part takes the whole enemy away.
class EnemyBone : public Bone {
public:
    void Hit(const HitData& hitData) override;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

protected:
    void OnDestroy() override;

private:
    void Contact(engine::Collider* other);
};

}  // namespace game
