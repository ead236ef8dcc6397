#include "game/HitSystem/UnitHPBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void UnitHPBar::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
    // Far past its end, so the bar starts fully hidden.
    if (engine::Animator* animator = _animator.Get()) animator->Play("Base Layer.Hide", 0, 500);
}

void UnitHPBar::Update() {
    engine::Transform* target = _targetTransform.Get();
    if (engine::Transform* parent = _parent.Get(); parent && target) parent->SetPosition(target->Position());
    transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
}

void UnitHPBar::SetHealth(float health) {
    const float previous = _currentHealth;
    engine::Animator* animator = _animator.Get();
    if (animator && animator->GetBool("Hidden")) {
        // A bar hidden while the hero healed shows the healed value before it animates.
        MoveRaw(_greenRaw.Get(), Fraction(previous), 1);
        MoveRaw(_redRaw.Get(), Fraction(previous), 1);
    }
    _currentHealth = std::clamp(health, 0.0f, std::max(_maxHealth, 0.0f));
    if (previous <= _currentHealth) return;
    StopAllCoroutines();
    if (animator) animator->SetTrigger("Show");
    StartCoroutine(CorHide());
    StartCoroutine(CorGreenFollow(_greenRawSpeed));
    StartCoroutine(CorRedFollow(_redRawDelay, _redRawSpeed));
}

engine::Routine UnitHPBar::CorHide() {
    co_await engine::WaitForSeconds(_hideDelay);
    // Back to the animator's default state: the bar hides itself.
    if (engine::Animator* animator = _animator.Get()) animator->Rebind();
}

void UnitHPBar::OnDestroy() {
    HPBar::OnDestroy();
    _isDestroyed = true;
}

}  // namespace game
