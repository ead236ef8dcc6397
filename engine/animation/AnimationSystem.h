#pragma once
// The animation subsystem: after the late updates it steps every enabled animator, then applies the
// aim constraints (so they turn the pose the animators just wrote).
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class Animator;
class AimConstraint;

class AnimationSystem final : public Subsystem {
public:
    /// The current runtime's animation subsystem, added on first use when none was installed.
    static AnimationSystem& Get();
    static AnimationSystem* Find();

    void AfterLateUpdate() override;
    /// Steps animators and constraints by explicit deltas (benchmarks, tools).
    void Step(float scaledDelta, float unscaledDelta);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(AimConstraint* constraint);
    void Remove(AimConstraint* constraint);
    int AnimatorCount() const { return static_cast<int>(_animators.size()); }

private:
    std::vector<Animator*> _animators;
    std::vector<AimConstraint*> _constraints;
};

}  // namespace engine
