/*
 * Moves one icon in two stages, each first killing the tweens left on its transform so that an
 * earlier move doesn't compete with the new one; the icon's object is destroyed when the second
 * stage ends.
 */
#include "game/Interface/UIExplosiveElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void UIExplosiveElement::SetParent(engine::Transform* parent) {
    transform()->SetParent(parent, true);
}

void UIExplosiveElement::MoveFirst(const engine::Vector3& endPoint, engine::Ease ease, float duration) {
    engine::Transform* t = transform();
    t->SetLocalScale(engine::Vector3(0));
    engine::Tweens::Kill(t);
    engine::Tweens::Move(t, endPoint, duration).SetEase(ease);
    engine::Tweens::Scale(t, 1.0f, duration);
}

void UIExplosiveElement::MoveSecond(const engine::Vector3& endPoint, engine::Ease ease, float duration) {
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    // The callback captures a Ref and tests it, since the object may already be destroyed by then.
    engine::Ref<engine::GameObject> object(gameObject());
    engine::Tweens::Move(t, endPoint, duration).SetEase(ease).OnComplete([object] {
        if (object) engine::Object::Destroy(object.Get());
    });
}

}  // namespace game
