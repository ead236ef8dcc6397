#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/Ragdoll/BoneData.h"
#include "game/Ragdoll/RagdollAction.h"

namespace engine {
class GameObject;
}

namespace game {

class BoneRagdollBehaviour;

/// A ragdoll body part.
class IRagdolledBone {
public:
    virtual ~IRagdolledBone() = default;
    /// Activate: go ragdoll now; Deactivate: get back to the pose over `delay`; Deactivating: nothing.
    virtual void SetState(RagdollAction action, float delay) = 0;
    virtual void SetBoneData(const BoneData& data) = 0;
    virtual const BoneData& GetBoneData() const = 0;
    virtual engine::GameObject* GetSceneObject() const = 0;
    virtual void SetActivateBehavior(BoneRagdollBehaviour* behaviour) = 0;
    virtual void SetDeactivateBehavior(BoneRagdollBehaviour* behaviour) = 0;
};

/// A set of body parts; an entry reads empty once its part is destroyed.
using RagdolledBoneList = std::vector<engine::Ref<IRagdolledBone>>;

}  // namespace game
