#pragma once
#include "game/Ragdoll/BoneData.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace game {

class IRagdolledBoneObserver;

/// One body part's half of a ragdoll switch.
class IBoneRagdollBehaviour {
public:
    virtual ~IBoneRagdollBehaviour() = default;
    virtual void Do(float delay) = 0;
    virtual void Init(engine::Rigidbody* rigidBody, engine::Collider* collider,
                      IRagdolledBoneObserver* observer) = 0;
    virtual void SetBoneData(const BoneData& data) = 0;
};

}  // namespace game
