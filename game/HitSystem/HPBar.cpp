/*
 * Drives the two fills of a health bar. A health change cancels the running routines and starts
 * the green one; when green arrives, it starts the red one, so red moves only after health has
 * settled. Init has to come first, as it supplies the maximum that SetHealth clamps to and
 * Fraction divides by.
 */
#include "game/HitSystem/HPBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/GameManager/TrashCollector.h"
#include "game/Units/Unit.h"

namespace game {

void HPBar::Init(Unit* unit) {
    _unit.Reset(unit);
    if (!unit) return;
    _maxHealth = _currentHealth = unit->MaxHealth();
    // One percent of the maximum: 250 gives 2.5, so Fraction turns health 50 into 50 / 2.5 / 100 =
    // 0.2.
    _healthPercent = _maxHealth / 100;
    unit->GetDamage.Subscribe(this, &HPBar::SetHealth);
    unit->Died.Subscribe(this, &HPBar::OnUnitDie);
    StopAllCoroutines();
    StartCoroutine(CorGreenFollow(_greenRawSpeed));
}

void HPBar::Start() {
    transform()->SetParent(TrashCollector::Node());
}

void HPBar::Update() {
    if (Unit* unit = _unit.Get()) transform()->SetPosition(unit->transform()->Position());
}

void HPBar::SetHealth(float health) {
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires.
    _currentHealth = std::clamp(health, 0.0f, std::max(_maxHealth, 0.0f));
    // Also cancels a red routine still waiting out its delay, whose target is now outdated.
    StopAllCoroutines();
    StartCoroutine(CorGreenFollow(_greenRawSpeed));
}

void HPBar::OnUnitDie(Unit* /*unit*/) {
    engine::Object::Destroy(gameObject());
}

void HPBar::OnDestroy() {
    if (Unit* unit = _unit.Get()) {
        unit->Died.Unsubscribe(this, &HPBar::OnUnitDie);
        unit->GetDamage.Unsubscribe(this, &HPBar::SetHealth);
    }
}

float HPBar::Fraction(float health) const {
    // A unit without maximum health would divide by zero; its bar reads empty.
    return _healthPercent > 0 ? health / _healthPercent / 100 : 0.0f;
}

bool HPBar::MoveRaw(engine::Image* image, float target, float t) {
    if (!image) return true;
    float fill = image->FillAmount();
    // Covers part of the remaining gap: from 1 toward 0.2 with t 0.25, the fill becomes 0.8.
    fill += std::clamp(t, 0.0f, 1.0f) * (target - fill);
    fill = std::clamp(fill, 0.0f, 1.0f);
    image->SetFillAmount(fill);
    return std::abs(fill * 100 - target * 100) <= 0.1f;
}

engine::Routine HPBar::CorGreenFollow(float speed) {
    const float target = Fraction(_currentHealth);
    float s = speed;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        const float dt = engine::Time::DeltaTime();
        if (MoveRaw(_greenRaw.Get(), target, s * dt)) {
            StartCoroutine(CorRedFollow(_redRawDelay, _redRawSpeed));
            co_return;
        }
        s += dt * 0.01f;
    }
}

engine::Routine HPBar::CorRedFollow(float delay, float speed) {
    const float target = Fraction(_currentHealth);
    co_await engine::WaitForSeconds(delay);
    float s = speed;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        const float dt = engine::Time::DeltaTime();
        if (MoveRaw(_redRaw.Get(), target, s * dt)) co_return;
        // The rate grows while the routine runs, offsetting steps that shrink as the gap closes.
        s += dt * 0.5f;
    }
}

}  // namespace game
