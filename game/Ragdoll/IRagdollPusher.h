/*
 * Declares the ways to push a ragdoll: a push by direction names no parts and so relies on the
 * list given to Init, while PushBones brings its own.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/Ragdoll/IRagdolledBone.h"
#include "game/Ragdoll/RagdollPushData.h"

namespace game {

/// Applies forces to a body's parts.
class IRagdollPusher {
public:
    virtual ~IRagdollPusher() = default;
    virtual void Init(const RagdolledBoneList& bones) = 0;
    virtual void Push(const RagdollPushData& data) = 0;
    virtual void Push(const engine::Vector3& direction) = 0;
    virtual void PushBones(const RagdolledBoneList& bones, const engine::Vector3& velocity) = 0;
};

}  // namespace game
