/*
 * Walks the enemy one waypoint further per entry, as a coroutine that runs frame by frame. OnEnter
 * advances the indices first and then starts CorMove, which reads the points AdvancePoints stored.
 * The walk talks to the turn through shared state: it writes the look-at point and turn speed into
 * the enemy's variables and raises "Rotate" in the graph. Leaving the node stops the walk wherever
 * it is.
 */
#include "game/Units/Behavior/StrongEnemyMoveBeahviour.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/Time.h"
#include "game/BController/BehaviourControllerParameter.h"
#include "game/Units/Behavior/EnemyVariables.h"

namespace game {
namespace {
// Closer than this to the waypoint counts as arrived.
constexpr float kArrived = 1.0f;
}  // namespace

void StrongEnemyMoveBeahviour::Reflect(engine::TypeBuilder<StrongEnemyMoveBeahviour>& t) {
    t.Base<EnemyBehaviour>()
        .Field("_moveDatas", &StrongEnemyMoveBeahviour::_moveDatas)
        .Field("_moveSpeed", &StrongEnemyMoveBeahviour::_moveSpeed)
        .Field("_minMoveSpeed", &StrongEnemyMoveBeahviour::_minMoveSpeed)
        .Field("_slowSpeedDelta", &StrongEnemyMoveBeahviour::_slowSpeedDelta)
        .Field("_distanceToStartRotate", &StrongEnemyMoveBeahviour::_distanceToStartRotate)
        .Validate([](const StrongEnemyMoveBeahviour& m, std::vector<std::string>& faults) {
            // Written as a negated `>=` so that NaN is refused too, since a comparison with NaN is
            // false.
            if (!(m._moveSpeed >= 0) || !(m._minMoveSpeed >= 0))
                faults.emplace_back("move speeds must be 0 or more");
            if (!(m._slowSpeedDelta >= 0)) faults.emplace_back("_slowSpeedDelta must be 0 or more");
        });
}

void StrongEnemyMoveBeahviour::Start() {
    EnemyBehaviour::Start();
    _rotateParameter = LookUpBool("Rotate");
}

void StrongEnemyMoveBeahviour::OnEnter() {
    // A loop needs two waypoints; this also keeps AdvancePoints from indexing an empty list.
    if (_moveDatas.size() <= 1) return;
    AdvancePoints();
    // Entered again mid-walk: one walk, or the enemy would move twice per frame.
    if (_walk.IsRunning()) StopCoroutine(_walk);
    _walk = StartCoroutine(CorMove());
}

// A walk cut short here is not resumed: the next entry advances again and heads for the waypoint
// after.
void StrongEnemyMoveBeahviour::OnExit() {
    SetAnimatorBool("Move", false);
    StopAllCoroutines();
    _walk = {};
}

// The indices move before they are used, so the first walk goes to waypoint 1. With three
// waypoints the pairs of current and next run (1, 2), (2, 0), (0, 1) and then repeat.
void StrongEnemyMoveBeahviour::AdvancePoints() {
    const int count = static_cast<int>(_moveDatas.size());
    ++_currentPointNum;
    ++_nextPointNum;
    if (_currentPointNum == count) {
        _currentPointNum = 0;
        _nextPointNum = 1;
    }
    if (_nextPointNum == count) _nextPointNum = 0;
    _currentPoint = _moveDatas[static_cast<size_t>(_currentPointNum)];
    _nextPoint = _moveDatas[static_cast<size_t>(_nextPointNum)];
    if (EnemyVariables* v = Variables()) v->LookAtPoint = _nextPoint.Point;
}

bool StrongEnemyMoveBeahviour::RotateRequested() const {
    return _rotateParameter && _rotateParameter->BoolValue;
}

void StrongEnemyMoveBeahviour::SetRotateDirectly(bool value) {
    if (_rotateParameter) _rotateParameter->BoolValue = value;
}

void StrongEnemyMoveBeahviour::MoveBy(const engine::Vector3& motion) {
    if (engine::CharacterController* cc = _characterController.Get())
        cc->Move(motion);
    else
        transform()->Translate(motion);
}

engine::Routine StrongEnemyMoveBeahviour::CorMove() {
    co_await engine::WaitForEndOfFrame();
    EnemyVariables* v = Variables();
    SetAnimatorBool("Move", true);
    _currentMoveSpeed = _moveSpeed;
    // Replaces the look-at point AdvancePoints set, so the enemy first faces the waypoint it is
    // walking to.
    if (v) v->LookAtPoint = _currentPoint.Point;
    SetRotateDirectly(true);
    UpdateGraph();
    while (true) {
        const engine::Vector3 target = _currentPoint.Point;
        const engine::Vector3 offset = target - transform()->Position();
        const float d = glm::length(offset);
        const float dt = engine::Time::DeltaTime();
        if (d < _distanceToStartRotate) {
            if (v) {
                v->LookAtPoint = _nextPoint.Point;
                v->CurrentRotateSpeed = v->RotateSpeedDefault;
            }
            // With the default values, slowing from 3 to 1 at 4 per second takes half a second.
            _currentMoveSpeed =
                engine::math::MoveTowards(_currentMoveSpeed, _minMoveSpeed, _slowSpeedDelta * dt);
            // Asks for the turn only when the flag is down, so the graph is not evaluated on each
            // frame of the approach.
            if (!RotateRequested()) {
                SetRotateDirectly(true);
                UpdateGraph();
            }
        }
        // Tested before the step, so the division below never meets a zero distance.
        if (d <= kArrived) break;
        // The step is capped at the remaining distance, so a long frame cannot carry the enemy
        // past the waypoint.
        MoveBy(offset / d * std::min(_currentMoveSpeed * dt, d));
        co_await engine::WaitForEndOfFrame();
    }
    // The turn node may have cleared the flag by now; raise it again so that arriving leaves a
    // turn requested.
    if (!RotateRequested()) {
        SetRotateDirectly(true);
        UpdateGraph();
        if (v) v->CurrentRotateSpeed = v->RotateSpeedDefault;
    }
    SetGraphBool("Move", false);
    SetAnimatorBool("Move", false);
}

}  // namespace game
