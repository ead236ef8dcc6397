#pragma once
// The waypoint walk: each entry walks the enemy to the next waypoint of its loop. On the way it looks
// where it goes; within `_distanceToStartRotate` of the waypoint it slows toward `_minMoveSpeed` and
// looks on to the waypoint after, so the turn node can start turning before it arrives. Arriving
// (within 1 unit) clears "Move", which hands the graph back to the turn.
#include <vector>

#include "engine/time/Routine.h"
#include "game/TimeControll/MoveData.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace game {

class StrongEnemyMoveBeahviour : public EnemyBehaviour {
public:
    /// Index of the waypoint walked to (or last teleported to).
    int CurrentPointNum() const { return _currentPointNum; }
    /// Index of the waypoint looked at once the current one is near.
    int NextPointNum() const { return _nextPointNum; }
    float CurrentMoveSpeed() const { return _currentMoveSpeed; }

    static void Reflect(engine::TypeBuilder<StrongEnemyMoveBeahviour>& t);

protected:
    void Start() override;
    void OnEnter() override;
    void OnExit() override;

    /// Moves both indices on by one, wrapping, and looks at the next waypoint.
    void AdvancePoints();
    engine::Routine CorMove();
    /// Moves the enemy by `motion`, through its character controller when it has one.
    void MoveBy(const engine::Vector3& motion);
    /// "Rotate" written directly (no evaluation is scheduled).
    bool RotateRequested() const;
    void SetRotateDirectly(bool value);

    std::vector<MoveData> _moveDatas;
    float _moveSpeed = 3;
    float _minMoveSpeed = 1;
    float _slowSpeedDelta = 4;
    float _distanceToStartRotate = 2;

    MoveData _currentPoint;
    MoveData _nextPoint;
    BehaviourControllerParameter* _rotateParameter = nullptr;
    int _currentPointNum = 0;
    int _nextPointNum = 1;
    float _currentMoveSpeed = 0;

private:
    engine::RoutineHandle _walk;
};

}  // namespace game
