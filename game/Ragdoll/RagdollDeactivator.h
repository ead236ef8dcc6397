#pragma once
#include "engine/animation/AnimatorController.h"
#include "engine/content/Asset.h"
#include "engine/time/Routine.h"
#include "game/Ragdoll/RagdollBehaviour.h"

namespace game {

/// Gets a ragdoll body back up: stands the armature on the hips, blends the parts back and hands the
/// body to a fresh animator once its layers have faded in.
class RagdollDeactivator : public RagdollBehaviour {
public:
    void Do(const RagdollData& data) override;
    /// Whether a hand-over is under way.
    bool IsRunning() const { return _isRunning; }

protected:
    void Awake() override;

private:
    engine::Routine CorDeactivator(float delay);

    engine::Asset<engine::AnimatorController> _animatorAsset;
    RagdollData _ragdollData;
    engine::RoutineHandle _corDeactivator;
    bool _isRunning = false;
};

}  // namespace game
