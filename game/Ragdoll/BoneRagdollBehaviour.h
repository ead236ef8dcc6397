/*
 * Holds the state shared by the activating and deactivating halves of a body part's switch. Init
 * and SetBoneData fill it and Do works from it, so both come before Do.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Ragdoll/IBoneRagdollBehaviour.h"

namespace game {

/// Base of a body part's two switch halves; added by the part itself.
class BoneRagdollBehaviour : public engine::Component, public IBoneRagdollBehaviour {
public:
    void Init(engine::Rigidbody* rigidBody, engine::Collider* collider,
              IRagdolledBoneObserver* observer) override;
    void SetBoneData(const BoneData& data) override;
    void Do(float delay) override = 0;

protected:
    BoneRagdollBehaviour() = default;

    // A plain pointer that is not owned: it must stay valid for as long as Do or a coroutine it
    // started may report to it.
    IRagdolledBoneObserver* _ragdolledBoneObserver = nullptr;
    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<engine::Collider> _collider;
    BoneData _boneData;
};

}  // namespace game
