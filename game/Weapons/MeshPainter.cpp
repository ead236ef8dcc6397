/*
 * Keeps the list of renderers that the painters derived from this class repaint.
 */
#include "game/Weapons/MeshPainter.h"

namespace game {

void MeshPainter::SetMeshRenderers(std::vector<engine::MeshRenderer*> renderers) {
    _meshRenderers.clear();
    for (engine::MeshRenderer* r : renderers)
        _meshRenderers.emplace_back(r);
}

}  // namespace game
