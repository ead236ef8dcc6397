#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Ragdoll/IRagdollBehaviour.h"

namespace game {

/// Base of the whole-body switch halves; the controller adds them to its own object.
class RagdollBehaviour : public engine::Component, public IRagdollBehaviour {
public:
    void Init(const RagdollParametrs& parameters) override { _ragdollParametrs = parameters; }
    void Do(const RagdollData& data) override = 0;

protected:
    RagdollBehaviour() = default;

    RagdollParametrs _ragdollParametrs;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game
