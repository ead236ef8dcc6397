/*
 * Tracks the latest collector to awake and hands out its transform.
 */
#include "game/GameManager/TrashCollector.h"

#include "engine/core/Transform.h"

namespace game {

engine::Transform* TrashCollector::Node() {
    TrashCollector* t = Instance();
    return t ? t->transform() : nullptr;
}

void TrashCollector::Awake() {
    _instance.Reset(this);
}

void TrashCollector::OnDestroy() {
    // A replaced collector must leave its successor's reference alone.
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace game
