/*
 * Turns the listed mesh renderers grey when the watched unit dies. Init picks the unit, OnDied
 * repaints, and OnDestroy ends the subscription.
 */
#include "game/Weapons/ColorPainter.h"

#include "engine/render/Material.h"
#include "game/Frame/MaterialChanger.h"
#include "game/Units/Unit.h"

namespace game {

bool ColorPainter::HasColor(const engine::Material& material) {
    return !material.unlit && !material.additive;
}

void ColorPainter::Init(Unit* unit) {
    // A second Init drops the earlier unit first, so only the latest one's death repaints.
    if (Unit* old = _unit.Get()) old->Died.Unsubscribe(this, &ColorPainter::OnDied);
    _unit.Reset(unit);
    if (unit) unit->Died.Subscribe(this, &ColorPainter::OnDied);
}

void ColorPainter::OnDied(Unit* /*unit*/) {
    for (const auto& r : _meshRenderers) {
        engine::MeshRenderer* renderer = r.Get();
        if (!renderer) continue;
        engine::Material& material = renderer->GetMaterial();
        if (!HasColor(material)) continue;
        material.color = MaterialChanger::ToGrayScale(material.color, 1);
        // Emission goes black too, since a coloured glow would still show on the grey surface.
        material.emission = engine::Color(0, 0, 0, 1);
    }
}

void ColorPainter::OnDestroy() {
    if (Unit* unit = _unit.Get()) unit->Died.Unsubscribe(this, &ColorPainter::OnDied);
}

}  // namespace game
