#pragma once
#include "engine/time/Routine.h"
#include "game/Ragdoll/BoneRagdollBehaviour.h"

namespace game {

/// Brings its body part back to its pose: toward its up target, or blending to the recorded rotation.
/// Either way the part ends as a kinematic trigger and reports Deactivate.
class BoneRagdollDeactivator : public BoneRagdollBehaviour {
public:
    void Do(float delay) override;

private:
    engine::Routine CorMoveToTarget(float end);
    engine::Routine CorBlend(float duration, float end);
    void Finish();
};

}  // namespace game
