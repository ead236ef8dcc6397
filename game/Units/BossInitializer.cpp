/*
 * Makes a boss's health bar from a template when the component wakes, and ties it to the
 * StrongEnemy on the same object.
 */
#include "game/Units/BossInitializer.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/HitSystem/HPBar.h"
#include "game/Units/StrongEnemy.h"

namespace game {

void BossInitializer::Awake() {
    _strongEnemy.Reset(GetComponent<StrongEnemy>());
    // The enemy is stored before this return, so Boss() works even when no template is set.
    if (!_hpBarTemplate) return;
    engine::GameObject* bar = engine::Instantiate(_hpBarTemplate);
    HPBar* hpBar = bar ? bar->GetComponentInChildren<HPBar>(true) : nullptr;
    if (!hpBar) {
        engine::Log::Error("The health bar template {0} has no HPBar", _hpBarTemplate.Path());
        return;
    }
    _hpBar.Reset(hpBar);
    hpBar->Init(_strongEnemy.Get());
}

StrongEnemy* BossInitializer::Boss() const {
    return _strongEnemy.Get();
}

}  // namespace game
