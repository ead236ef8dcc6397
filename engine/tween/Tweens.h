#pragma once
// The tweening library's entry points. Each starts a tween at once (it runs from the next tween
// update, in game time unless SetUpdate(true)) and returns its handle; the tween's target is the
// object passed in, so Tweens::Kill(target) finds it, and the tween ends quietly if that object is
// destroyed. Default ease: OutQuad.
//
//   Tweens::LocalMove(transform, {0, 40, 0}, 0.5f).SetRelative().SetLoops(-1, LoopType::Yoyo);
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(t, 1.1f, 0.5f)).Append(Tweens::Scale(t, 1.0f, 0.25f)).SetEase(Ease::InOutCubic);
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

class Tweens {
public:
    /// The ease of tweens that are given none (Ease::Unset).
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    /// World position.
    static Tween Move(Transform* target, const Vector3& to, float duration);
    static Tween LocalMove(Transform* target, const Vector3& to, float duration);
    /// Anchored position of an interface element.
    static Tween AnchorPos(RectTransform* target, const Vector2& to, float duration);
    /// Local scale.
    static Tween Scale(Transform* target, const Vector3& to, float duration);
    static Tween Scale(Transform* target, float uniform, float duration);
    /// World rotation to Euler degrees, the short way round.
    static Tween Rotate(Transform* target, const Vector3& eulerDegrees, float duration);
    static Tween LocalRotate(Transform* target, const Vector3& eulerDegrees, float duration);
    /// Alpha of a canvas group (everything under it) or of one image or text.
    static Tween Fade(CanvasGroup* target, float alpha, float duration);
    static Tween Fade(Graphic* target, float alpha, float duration);
    /// Colour of an image or text.
    static Tween Tint(Graphic* target, const Color& to, float duration);
    /// Fill amount of a filled image.
    static Tween Fill(Image* target, float amount, float duration);
    /// A plain value through a getter and a setter; `target` (optional) ties it to an object.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration, const Object* target = nullptr);
    static Tween Vector(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                        const Vector3& to, float duration, const Object* target = nullptr);
    static Sequence NewSequence();

    /// Kills the tweens started on `target` (optionally completing them first); returns how many.
    static int Kill(const Object* target, bool complete = false);
    /// Kills every tween (scene teardown).
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static bool IsTweening(const Object* target);
    static int ActiveCount();
};

}  // namespace engine
