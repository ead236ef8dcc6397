#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"

namespace game {

/// Moves the level camera smoothly after a target in the x-y plane, once per physics step.
class CameraController : public engine::Component {
public:
    /// What the camera follows (null: it stands still).
    engine::Transform* TargetTransform() const { return _targetTransform.Get(); }
    /// Sets what the camera follows.
    void SetTargetTransform(engine::Transform* target) { _targetTransform.Reset(target); }
    /// The point the camera moved toward in the last physics step.
    const engine::Vector3& TargetPos() const { return _targetPos; }

    static void Reflect(engine::TypeBuilder<CameraController>& t);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine CorFollow();

    engine::Ref<engine::Transform> _targetTransform;
    float _moveSpeed = 5;
    bool _fixedZ = true;
    engine::Vector3 _targetPos{0};
    float _startZ = 0;
    engine::RoutineHandle _follow;
};

}  // namespace game
