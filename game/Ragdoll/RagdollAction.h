#pragma once

namespace game {

/// What a ragdoll switch asks a body or a body part to do.
enum class RagdollAction {
    Activate = 0,     ///< go ragdoll
    Deactivate = 1,   ///< back to animation
    Deactivating = 2  ///< in between; changes nothing where it is handled
};

}  // namespace game
