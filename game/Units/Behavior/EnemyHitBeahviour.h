#pragma once
// Base of the attack nodes: while active it attacks in a loop, once per `_attackDelay`, and only when
// the hero lies within the allowed angles from the enemy (the attack gate).
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace game {

class EnemyHitBeahviour : public EnemyBehaviour {
public:
    /// One attack at once (for editor-configured events).
    void AttackImmediate() { Attack(); }
    /// Angle in degrees between world up and the direction from `hips` to `position` (0: straight
    /// above, 180: straight below; 0 for the same point).
    static float AngleFromHero(const engine::Vector3& hips, const engine::Vector3& position);
    /// Whether an attack from here at the target hero may happen now.
    bool GatePasses() const;

    static void Reflect(engine::TypeBuilder<EnemyHitBeahviour>& t);

protected:
    EnemyHitBeahviour() = default;

    void Start() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDeactivate() override;

    /// The attack loop.
    virtual engine::Routine CorAttack();
    /// One attack (does nothing when the gate fails).
    virtual void Attack() = 0;

    float _attackDelay = 1;
    float _damage = 1;
    float _animationDelay = 0;
    float _attackPushForce = 0;
    float _minLimitAngle = 0;
    float _maxLimitAngle = 180;
    bool _attackBefereCD = false;

    float _timeNextHit = 0;
    BehaviourControllerParameter* _closeToHitParameter = nullptr;

private:
    void AttackAndWait();
    engine::RoutineHandle _attackLoop;
};

}  // namespace game
