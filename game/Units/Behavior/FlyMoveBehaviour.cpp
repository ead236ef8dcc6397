/*
 * Carries an enemy along a curve at a set speed and keeps its look-at point slightly ahead;
 * without a path it leaves the enemy where it is.
 */
#include "game/Units/Behavior/FlyMoveBehaviour.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/path/CurvePath.h"
#include "engine/time/Time.h"
#include "game/GameManager/TrashCollector.h"
#include "game/Units/Behavior/EnemyVariables.h"

namespace game {
namespace {
// How far ahead along the path the boss looks.
constexpr float kLookAhead = 0.1f;
}  // namespace

void FlyMoveBehaviour::Reflect(engine::TypeBuilder<FlyMoveBehaviour>& t) {
    t.Base<EnemyBehaviour>()
        .Field("_flightPath", &FlyMoveBehaviour::_flightPath)
        .Field("_speed", &FlyMoveBehaviour::_speed);
}

void FlyMoveBehaviour::Start() {
    EnemyBehaviour::Start();
    engine::CurvePath* path = _flightPath.Get();
    if (!path) return;
    engine::Transform* pathTransform = path->transform();
    // If the path hung under this enemy, each step along it would drag the path too.
    pathTransform->SetParent(TrashCollector::Node(), true);
    // An enemy scale of 2 gives the path's first two axes a scale of 4.
    const float s = transform()->LocalScale().x;
    pathTransform->SetLocalScale({s * s, s * s, pathTransform->LocalScale().y});
}

void FlyMoveBehaviour::ControllerUpdate() {
    engine::CurvePath* path = _flightPath.Get();
    if (!path) return;
    // At speed 3 a frame of 0.02 s adds 0.06. The distance isn't wrapped here, so what lies past
    // the path's end is up to PointAtDistance.
    pathDistance += _speed * engine::Time::DeltaTime();
    transform()->SetPosition(path->PointAtDistance(pathDistance));
    if (EnemyVariables* v = Variables()) v->LookAtPoint = path->PointAtDistance(pathDistance + kLookAhead);
}

}  // namespace game
