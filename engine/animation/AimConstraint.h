#pragma once
// Turns a bone so that one of its axes points at a target, blended with the animated pose by a
// weight (0: the pose as animated, 1: fully aimed). Applied after the animators every frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
class TypeBuilder;

class AimConstraint final : public Component {
public:
    static void Reflect(TypeBuilder<AimConstraint>& t);

    float Weight() const { return _weight; }
    void SetWeight(float w) { _weight = w < 0 ? 0 : (w > 1 ? 1 : w); }
    /// The bone turned (empty: this object).
    Transform* ConstrainedObject() const;
    void SetConstrainedObject(Transform* t) { _constrainedObject = t; }
    Transform* SourceObject() const { return _sourceObject.Get(); }
    void SetSourceObject(Transform* t) { _sourceObject = t; }
    /// The bone's local axis that points at the target.
    void SetAimAxis(const Vector3& axis) { _aimAxis = axis; }
    const Vector3& AimAxis() const { return _aimAxis; }

    /// Writes the constrained rotation (the animation subsystem calls it).
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Transform> _constrainedObject;
    Ref<Transform> _sourceObject;
    float _weight = 1;
    Vector3 _aimAxis{0, 0, 1};
    Quaternion _base{1, 0, 0, 0};  // the bone's own local rotation before the constraint
    Quaternion _written{1, 0, 0, 0};
    bool _hasWritten = false;
};

}  // namespace engine
