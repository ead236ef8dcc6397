#pragma once
// Watches the main hero's distance every 0.2 s: within the detection distance the enemy fights
// ("PlayerNear", animator "Fight") and keeps looking at the hero; within the hitting distance
// "CloseToHit" is raised. The graph is evaluated only when one of those flags changes.
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace game {

class PlayerDistanceChecker : public EnemyBehaviour {
public:
    /// Whether the enemy fights at range.
    bool IsRange() const { return _isRange; }
    /// The last measured distance to the main hero's hips.
    float Distance() const { return _distance; }
    /// The hitting distance in use (ranged or melee).
    float DistanceToHit() const { return _distanceToHit; }

    /// The distance rule: starts the fight when it has not started and raises or clears "CloseToHit"
    /// against `_distance`; true when the graph must be evaluated.
    bool CheckDistance();

    static void Reflect(engine::TypeBuilder<PlayerDistanceChecker>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Routine CorCheck();
    engine::Routine CorLookAtPosition();
    void StartFight();
    bool ChooseRandomPlayer();
    void MakeCalm();
    static PlayerController* MainHero();

    float _detectPlayerDistance = 0;
    float _distanceToHitMelee = 0;
    float _distanceToHitRange = 0;
    bool _isRange = false;

    BehaviourControllerParameter* _playerNearParameter = nullptr;
    BehaviourControllerParameter* _closeToHitParameter = nullptr;
    BehaviourControllerParameter* _balanceIsLost = nullptr;
    BehaviourControllerParameter* _isStanned = nullptr;
    engine::RoutineHandle _lookAtPositonRoutine;
    engine::RoutineHandle _checkRoutine;
    float _distance = 0;
    float _distanceToHit = 0;
};

}  // namespace game
