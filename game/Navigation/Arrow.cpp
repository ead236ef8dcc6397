/*
 * Keeps a UI arrow at the edge of its parent rectangle, turned toward a target that is out of
 * view, and hides it while the target is in view. Awake publishes the instance, and Start caches
 * the UI parts, works out the allowed span and hides everything. Nothing moves until the level's
 * start event: a coroutine then waits out the delay, enables the animator and starts a second
 * coroutine that calls Follow once per frame. SetTarget may be called at any time, because Follow
 * reads the target afresh on each pass. A win or a loss destroys the whole object.
 */
#include "game/Navigation/Arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/LevelController.h"
#include "game/Traps/ButtonBehaviour.h"
#include "game/Units/StrongEnemy.h"

namespace game {

void Arrow::Awake() {
    _instance.Reset(this);
}

void Arrow::Start() {
    if (LevelController* level = GameController::CurrentLevel()) {
        _levelController.Reset(level);
        level->LevelWin.Subscribe(this, &Arrow::OnLevelEnded);
        level->LevelFeild.Subscribe(this, &Arrow::OnLevelEnded);
        level->LevelStarted.Subscribe(this, &Arrow::OnLevelStarted);
    }
    _rectTransform.Reset(gameObject()->GetComponent<engine::RectTransform>());
    if (engine::Transform* parent = transform()->Parent())
        _parent.Reset(parent->gameObject()->GetComponent<engine::RectTransform>());
    if (!_image) _image.Reset(gameObject()->GetComponent<engine::Image>());
    _animator.Reset(gameObject()->GetComponent<engine::Animator>());
    // The span keeps the whole arrow inside the parent, not just its centre. With a parent running
    // from -500 to 500 and an arrow from -50 to 50, x may go from -500 + 50 = -450 to 500 - 50 =
    // 450.
    if (_rectTransform && _parent) {
        const engine::UiRect own = _rectTransform->Rect();
        const engine::UiRect parent = _parent->Rect();
        minPosition = {parent.Min().x - own.Min().x, parent.Min().y - own.Min().y, 0};
        maxPosition = {parent.Max().x - own.Max().x, parent.Max().y - own.Max().y, 0};
    }
    SetShowing(false);
    if (_animator) _animator->SetEnabled(false);
    ShowTargetKind();
}

void Arrow::OnDestroy() {
    if (LevelController* level = _levelController.Get()) {
        level->LevelWin.Unsubscribe(this, &Arrow::OnLevelEnded);
        level->LevelFeild.Unsubscribe(this, &Arrow::OnLevelEnded);
        level->LevelStarted.Unsubscribe(this, &Arrow::OnLevelStarted);
    }
    // Another arrow may have taken the slot in its own Awake, so only the current holder clears
    // it.
    if (_instance.Get() == this) _instance.Reset();
}

void Arrow::SetTarget(engine::Transform* target) {
    _target.Reset(target);
    ShowTargetKind();
}

bool Arrow::Showing() const {
    return _image && _image->Enabled();
}

// Only the image component is switched, not this object, so the follow loop can bring the arrow
// back. The badge is touched only on a change, since Follow calls this every frame.
void Arrow::SetShowing(bool showing) {
    if (_image) _image->SetEnabled(showing);
    if (engine::GameObject* body = _body.Get(); body && body->ActiveSelf() != showing)
        body->SetActive(showing);
}

void Arrow::ShowTargetKind() {
    engine::Image* icon = _icon.Get();
    engine::Transform* target = _target.Get();
    if (!icon || !target) return;
    // Buttons open the way, a boss is the level's last fight; anything else is the cage to break.
    const engine::Asset<engine::Sprite>* sprite = &_prisonSprite;
    if (target->gameObject()->GetComponentInParent<ButtonBehaviour>())
        sprite = &_buttonSprite;
    else if (target->gameObject()->GetComponentInParent<StrongEnemy>())
        sprite = &_bossSprite;
    // A kind with no sprite assigned leaves the icon's present picture in place.
    if (*sprite) icon->SetSprite(*sprite);
}

void Arrow::OnLevelStarted() {
    StartCoroutine(CorActivate());
}

void Arrow::OnLevelEnded() {
    Destroy(gameObject());
}

engine::Routine Arrow::CorActivate() {
    co_await engine::WaitForSeconds(_awakeDelay);
    if (_animator) _animator->SetEnabled(true);
    StartCoroutine(CorFollow());
}

// The loop has no exit condition: a missing target or camera only hides the arrow in Follow, and a
// target set later is picked up on the next pass.
engine::Routine Arrow::CorFollow() {
    while (true) {
        Follow();
        co_await engine::WaitForEndOfFrame();
    }
}

void Arrow::Follow() {
    engine::Transform* target = _target.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!target || !camera || !_parent || !_image) {
        SetShowing(false);
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(target->Position());
    const engine::Vector2 local = _parent->WorldToLocal({screen.x, screen.y});
    const float x = std::clamp(local.x, minPosition.x, maxPosition.x);
    const float y = std::clamp(local.y, minPosition.y, maxPosition.y);
    // On the screen means inside the parent's rectangle, not only inside the span the arrow's centre
    // may take: a target near the edge is in plain sight, and the badge would sit on top of it.
    const engine::UiRect area = _parent->Rect();
    // A point behind the camera can still project into the rectangle, so a positive depth is
    // required too.
    const bool inside = local.x > area.Min().x && local.x < area.Max().x && local.y > area.Min().y &&
                        local.y < area.Max().y && screen.z > 0;
    if (inside) {
        SetShowing(false);
        return;
    }
    SetShowing(true);
    const engine::Vector3 at = transform()->LocalPosition();
    transform()->SetLocalPosition({x, y, at.z});
    // The direction runs from the clamped spot to the real one. The length check avoids dividing
    // by zero when clamping moved nothing.
    engine::Vector2 d{local.x - x, local.y - y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    d = length > 0.00001f ? engine::Vector2{d.x / length, d.y / length} : engine::Vector2{0, 0};
    // The angle is measured from straight up, and the clamp keeps rounding from pushing acos out
    // of its domain. For a target at (700, 0) and a limit of 450, d is (1, 0), a is 90 and z
    // becomes -90, a clockwise turn to the right.
    const float a = std::acos(std::clamp(d.y, -1.0f, 1.0f)) * 57.29578f;
    engine::Vector3 euler = transform()->LocalEulerAngles();
    euler.z = d.x >= 0 ? -a : a;
    transform()->SetLocalEulerAngles(euler);
    // The opposite turn cancels the arrow's rotation for the icon.
    if (engine::Image* icon = _icon.Get()) icon->transform()->SetLocalEulerAngles({0, 0, -euler.z});
}

void Arrow::Reflect(engine::TypeBuilder<Arrow>& t) {
    t.Field("_awakeDelay", &Arrow::_awakeDelay)
        .Field("_image", &Arrow::_image)
        .Field("_body", &Arrow::_body)
        .Field("_icon", &Arrow::_icon)
        .Field("_prisonSprite", &Arrow::_prisonSprite)
        .Field("_bossSprite", &Arrow::_bossSprite)
        .Field("_buttonSprite", &Arrow::_buttonSprite);
}

}  // namespace game
