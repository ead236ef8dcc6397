#pragma once
// How a surface looks: a base colour lit with soft toon bands and a rim light, an emission that glows
// regardless of light, and optional transparency. A plain value: renderers hold their own copy, so a
// colour change at run time touches one object only.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Math.h"

namespace engine {

struct Material {
    static void Reflect(TypeBuilder<Material>& t);

    /// Base colour; its alpha is the opacity when `transparent` is on.
    Color color{1, 1, 1, 1};
    /// Added on top of the lit colour (a glow that ignores the light).
    Color emission{0, 0, 0, 1};
    /// Drawn after the opaque objects, back to front, blended by alpha.
    bool transparent = false;
    /// Blended additively (sparks, glows); implies transparent.
    bool additive = false;
    /// Flat colour, no lighting.
    bool unlit = false;
    /// Strength of the rim light on silhouettes (0: none).
    float rim = 0.45f;

    bool IsTransparent() const { return transparent || additive || color.a < 0.999f; }
};

}  // namespace engine
