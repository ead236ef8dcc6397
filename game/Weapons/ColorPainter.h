#pragma once
// Turns a unit grey when it dies: each material's colour becomes its luminance and its glow goes out.
// Flat (unlit) and additive glow materials have no lit colour to grey and keep their look.
#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "game/Weapons/MeshPainter.h"

namespace engine {
struct Material;
}

namespace game {

class ColorPainter : public MeshPainter {
public:
    /// Greys the renderers when `unit` dies.
    void Init(Unit* unit) override;
    /// Whether the material has the lit colour ("_Color") and glow ("_Emission") a death greys.
    static bool HasColor(const engine::Material& material);

    static void Reflect(engine::TypeBuilder<ColorPainter>& t) { t.Base<MeshPainter>(); }

protected:
    void OnDestroy() override;

private:
    void OnDied(Unit* unit);

    engine::Ref<Unit> _unit;
};

}  // namespace game
