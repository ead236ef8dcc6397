/*
 * Dresses the hero when PlayerController::Start calls Initialize: it makes the health bar, then
 * hands the unit to the phrases and the painter. Each of these is optional and skipped when unset.
 */
#include "game/Units/PlayerInitializer.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/HitSystem/UnitHPBar.h"
#include "game/Units/PlayerController.h"
#include "game/Units/Unit.h"

namespace game {

void PlayerInitializer::Initialize(Unit* unit) {
    _unit.Reset(unit);
    MakeHpBar(unit);
    // The phrases take a PlayerController, so they receive null for a unit of another class.
    if (RandomPhrases* phrases = _randomPhrases.Get()) phrases->Init(dynamic_cast<PlayerController*>(unit));
    if (ColorPainter* painter = _colorPainter.Get()) painter->Init(unit);
}

void PlayerInitializer::MakeHpBar(Unit* unit) {
    if (!_hpBarTemplate) return;
    engine::GameObject* bar = engine::Instantiate(_hpBarTemplate);
    UnitHPBar* hpBar = bar ? bar->GetComponentInChildren<UnitHPBar>(true) : nullptr;
    if (!hpBar) {
        engine::Log::Error("The health bar template {0} has no UnitHPBar", _hpBarTemplate.Path());
        return;
    }
    _hpBar.Reset(hpBar);
    hpBar->Init(unit);
    hpBar->SetTargetTransform(_hpBarTargetTansform.Get());
}

Unit* PlayerInitializer::InitializedUnit() const {
    return _unit.Get();
}

void PlayerInitializer::OnDestroy() {
    UnitInitializer::OnDestroy();
    // The bar is an object of its own made by MakeHpBar, so it is destroyed here along with the
    // hero.
    if (UnitHPBar* bar = _hpBar.Get(); bar && !bar->IsDestroyed()) engine::Object::Destroy(bar->gameObject());
}

}  // namespace game
