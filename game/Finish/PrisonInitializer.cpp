/*
 * Spawns a health bar from a prefab, binds it to the given unit and destroys it when the level
 * ends. The reference stored by Initialize is what OnLevelFinishd uses to find the bar.
 */
#include "game/Finish/PrisonInitializer.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/GameManager/TrashCollector.h"
#include "game/HitSystem/HPBar.h"
#include "game/Units/Unit.h"

namespace game {

void PrisonInitializer::Initialize(Unit* unit) {
    if (!_hpBarTemplate || !unit) return;
    engine::GameObject* bar = engine::Instantiate(_hpBarTemplate, TrashCollector::Node());
    if (!bar) return;
    // Without a _targetTransform the bar is placed at the unit's own position.
    engine::Transform* at = _targetTransform ? _targetTransform.Get() : unit->transform();
    bar->transform()->SetPosition(at->Position());
    // Stored before the HPBar lookup, so a bar whose template lacks that component is still
    // destroyed at level end.
    _hpBar.Reset(bar);
    if (HPBar* hpBar = bar->GetComponentInChildren<HPBar>(true))
        hpBar->Init(unit);
    else
        engine::Log::Error("The health bar template {0} has no HPBar", _hpBarTemplate.Path());
}

void PrisonInitializer::OnLevelFinishd() {
    if (engine::GameObject* bar = _hpBar.Get()) engine::Object::Destroy(bar);
    _hpBar.Reset();
}

void PrisonInitializer::Reflect(engine::TypeBuilder<PrisonInitializer>& t) {
    t.Field("_hpBarTemplate", &PrisonInitializer::_hpBarTemplate)
        .Field("_targetTransform", &PrisonInitializer::_targetTransform);
}

}  // namespace game
