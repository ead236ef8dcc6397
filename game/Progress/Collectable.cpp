/*
 * Looks up the pick-up's physics and animation components once on waking, so derived pick-ups can
 * use them when collected, and supplies the delayed removal.
 */
#include "game/Progress/Collectable.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Collectable::Awake() {
    _rigidbody.Reset(GetComponent<engine::Rigidbody>());
    _collider.Reset(GetComponent<engine::Collider>());
    _animator.Reset(GetComponent<engine::Animator>());
}

engine::Routine Collectable::CorDestroy() {
    co_await engine::WaitForSeconds(3.0f);
    engine::Object::Destroy(gameObject());
}

}  // namespace game
