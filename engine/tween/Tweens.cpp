// The tween starters: each builds a core with a getter and setter on its target (transform position,
// rotation or scale, anchored position, alpha, colour, fill, or any float or vector), left on the default
// ease, and hands it to the manager; a missing target gives a handle already killed.
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Holds the process-wide default ease and turns each typed request into a getter, a setter and an
// end value for one shared template, which registers the tween with the manager and returns a
// handle to the same core. Starters reach the manager through Get, which installs one if needed.
// The kill, complete and query calls use Find instead, so they never create a manager and report 0
// or false without one. The target given to a starter is the key those calls later match on.
Ease g_defaultEase = Ease::OutQuad;

template <class V>
Tween Start(std::function<V()> get, std::function<void(const V&)> set, const V& to, float duration,
            const Object* target) {
    // A negative or NaN duration fails the comparison and becomes 0, so a tween with finite loops
    // completes on its first advance past the delay. The getter is only stored here: with a delay
    // of 0.5, the start value is captured once that half second has passed, not now.
    auto core = std::make_shared<detail::ValueTweener<V>>(std::move(get), std::move(set), to,
                                                          duration > 0 ? duration : 0);
    Tween t(core);
    // The target is set before the manager gets the core, so the tween can be found by target from
    // the moment it is listed. The handle already shares ownership, which is why the core can be
    // moved away next.
    t.SetTarget(target);
    TweenManager::Get().Add(std::move(core));
    return t;
}

// A tween whose target is missing is still returned, already killed, so chained calls are harmless.
Tween Dead() {
    auto core =
        std::make_shared<detail::ValueTweener<float>>([] { return 0.0f; }, [](const float&) {}, 0.0f, 0.0f);
    // Cleared directly instead of through Kill, and the core is never added to the manager, so it
    // is neither advanced nor counted.
    core->active = false;
    return Tween(core);
}
}  // namespace

Ease Tweens::DefaultEase() {
    return g_defaultEase;
}
void Tweens::SetDefaultEase(Ease ease) {
    // Unset is the mark for "use the default", so it cannot be the default itself; passing it
    // brings back OutQuad.
    g_defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

Tween Tweens::Move(Transform* t, const Vector3& to, float duration) {
    if (!IsAlive(t)) return Dead();
    // The lambdas hold a raw pointer. Passing t as the target as well lets the manager drop a
    // top-level tween once its object is destroyed, before the lambdas are called again. The other
    // component starters rely on the same pairing.
    return Start<Vector3>([t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to,
                          duration, t);
}
Tween Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
    if (!IsAlive(t)) return Dead();
    return Start<Vector3>([t] { return t->LocalPosition(); },
                          [t](const Vector3& v) { t->SetLocalPosition(v); }, to, duration, t);
}
Tween Tweens::AnchorPos(RectTransform* r, const Vector2& to, float duration) {
    if (!IsAlive(r)) return Dead();
    return Start<Vector2>([r] { return r->AnchoredPosition(); },
                          [r](const Vector2& v) { r->SetAnchoredPosition(v); }, to, duration, r);
}
Tween Tweens::Scale(Transform* t, const Vector3& to, float duration) {
    if (!IsAlive(t)) return Dead();
    return Start<Vector3>([t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to,
                          duration, t);
}
Tween Tweens::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3(uniform), duration);
}
Tween Tweens::Rotate(Transform* t, const Vector3& euler, float duration) {
    if (!IsAlive(t)) return Dead();
    // The angles become a quaternion before the tween starts, so whole turns are lost: 370 degrees
    // about one axis ends at the same orientation as 10, and 360 as 0.
    return Start<Quaternion>([t] { return t->Rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); },
                             math::Euler(euler), duration, t);
}
Tween Tweens::LocalRotate(Transform* t, const Vector3& euler, float duration) {
    if (!IsAlive(t)) return Dead();
    return Start<Quaternion>([t] { return t->LocalRotation(); },
                             [t](const Quaternion& q) { t->SetLocalRotation(q); }, math::Euler(euler),
                             duration, t);
}
Tween Tweens::Fade(CanvasGroup* g, float alpha, float duration) {
    if (!IsAlive(g)) return Dead();
    return Start<float>([g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, alpha, duration,
                        g);
}
Tween Tweens::Fade(Graphic* g, float alpha, float duration) {
    if (!IsAlive(g)) return Dead();
    return Start<float>([g] { return g->GetColor().a; },
                        [g](const float& a) {
                            // The colour is read again at every step and only its alpha replaced,
                            // so changes made to red, green or blue meanwhile are kept.
                            Color c = g->GetColor();
                            c.a = a;
                            g->SetColor(c);
                        },
                        alpha, duration, g);
}
Tween Tweens::Tint(Graphic* g, const Color& to, float duration) {
    if (!IsAlive(g)) return Dead();
    // Writes all four channels, so a Fade running on the same graphic competes with it for alpha;
    // whichever is applied later in a frame wins.
    return Start<Color>([g] { return g->GetColor(); }, [g](const Color& c) { g->SetColor(c); }, to, duration,
                        g);
}
Tween Tweens::Fill(Image* i, float amount, float duration) {
    if (!IsAlive(i)) return Dead();
    return Start<float>([i] { return i->FillAmount(); }, [i](const float& a) { i->SetFillAmount(a); }, amount,
                        duration, i);
}
Tween Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration, const Object* target) {
    // Calling an empty std::function throws, so it is caught here and not at the first update. A
    // null target is accepted, but Kill by target ignores null, leaving such a tween to its handle
    // or KillAll.
    if (!getter || !setter) return Dead();
    return Start<float>(
        std::move(getter), [s = std::move(setter)](const float& v) { s(v); }, to, duration, target);
}
Tween Tweens::Vector(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                     const Vector3& to, float duration, const Object* target) {
    if (!getter || !setter) return Dead();
    return Start<Vector3>(std::move(getter), std::move(setter), to, duration, target);
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Set explicitly because Unset would mean the default ease, which would bend the pace of the
    // whole timeline on top of the easing of its steps.
    core->ease = Ease::Linear;
    Sequence s(core);
    TweenManager::Get().Add(std::move(core));
    return s;
}

int Tweens::Kill(const Object* target, bool complete) {
    auto* m = TweenManager::Find();
    // Tweens inside a sequence are skipped and not counted, even when their own target matches;
    // only top-level ones are killed.
    return m ? m->Kill(target, complete) : 0;
}
int Tweens::KillAll(bool complete) {
    auto* m = TweenManager::Find();
    return m ? m->KillAll(complete) : 0;
}
int Tweens::Complete(const Object* target) {
    auto* m = TweenManager::Find();
    return m ? m->Complete(target) : 0;
}
bool Tweens::IsTweening(const Object* target) {
    auto* m = TweenManager::Find();
    // A paused tween gives false here, though ActiveCount still includes it.
    return m && m->IsTweening(target);
}
int Tweens::ActiveCount() {
    auto* m = TweenManager::Find();
    return m ? m->ActiveCount() : 0;
}

}  // namespace engine
