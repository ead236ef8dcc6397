#pragma once
// Aim: while active, the aiming rig blends in and its target closes on the hero's hips (in x and y;
// its depth stays); on exit the rig blends out.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace engine {
class AimConstraint;
class Transform;
}  // namespace engine

namespace game {

class UnitRotateVertical : public EnemyBehaviour {
public:
    /// The first constraint's weight, which stands for all (0 without constraints).
    float Weight() const;

    static void Reflect(engine::TypeBuilder<UnitRotateVertical>& t);

protected:
    void Start() override;
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Routine CorBlend(float target, float speed);
    engine::Routine CorFollow();
    void StopWork();

    std::vector<engine::Ref<engine::AimConstraint>> _aimConstraints;
    engine::Ref<engine::Transform> _target;
    float _delta = 1;
    float _aimSpeed = 1;

    BehaviourControllerParameter* _isStanned = nullptr;
    float _startZ = 0;
    engine::Ref<engine::Transform> _hips;
    engine::RoutineHandle _blend;
    engine::RoutineHandle _follow;
};

}  // namespace game
