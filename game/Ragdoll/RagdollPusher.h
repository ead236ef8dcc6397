#pragma once
#include "engine/core/Component.h"
#include "game/Ragdoll/IRagdollPusher.h"

namespace game {

/// Base of the pushers: holds the parts that a plain push reaches.
class RagdollPusher : public engine::Component, public IRagdollPusher {
public:
    void Init(const RagdolledBoneList& bones) override { _ragdolledBones = bones; }
    void Push(const RagdollPushData& data) override = 0;
    void Push(const engine::Vector3& direction) override = 0;
    void PushBones(const RagdolledBoneList& bones, const engine::Vector3& velocity) override = 0;

protected:
    RagdollPusher() = default;

    RagdolledBoneList _ragdolledBones;
};

}  // namespace game
