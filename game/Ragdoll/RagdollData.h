#pragma once
#include <string>

#include "engine/content/Reflection.h"
#include "engine/core/Math.h"

namespace game {

/// What a ragdoll behaviour is asked to do: where to face, how long until the animator takes over.
/// Activation passes an all-empty record.
struct RagdollData {
    /// A field-by-field copy.
    RagdollData Copy() const { return *this; }

    static void Reflect(engine::TypeBuilder<RagdollData>& t) {
        t.Field("LookVecotor", &RagdollData::LookVecotor)
            .Field("RotateArmature", &RagdollData::RotateArmature)
            .Field("Delay", &RagdollData::Delay)
            .Field("AnimationName", &RagdollData::AnimationName);
    }

    /// Point the body faces when it gets up.
    engine::Vector3 LookVecotor{0};
    /// Whether the armature is turned upright when it gets up.
    bool RotateArmature = false;
    /// Seconds until the animator takes over again.
    float Delay = 0;
    /// Animator state to play when it does; empty for none.
    std::string AnimationName;
};

}  // namespace game
