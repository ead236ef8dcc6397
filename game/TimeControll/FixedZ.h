#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace game {

/// Pins an object to one depth, so a body that the physics pushes out of the play plane comes back.
class FixedZ : public engine::Component {
public:
    /// The depth kept.
    float Depth() const { return _fixedZ; }

    static void Reflect(engine::TypeBuilder<FixedZ>&) {}

protected:
    /// Records the starting depth and pins the object from now on.
    void Start() override;
    /// The pinning routine: once per physics step, the depth goes back to `_fixedZ`.
    engine::Routine CorFixedZ();

    float _fixedZ = 0;
};

}  // namespace game
