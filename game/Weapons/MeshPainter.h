#pragma once
// Repaints a unit's meshes in answer to what happens to the unit (a painter per look).
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Unit;

class MeshPainter : public engine::Component {
public:
    /// Starts watching `unit`.
    virtual void Init(Unit* unit) = 0;
    /// The renderers painted (code-built units; content sets the field).
    void SetMeshRenderers(std::vector<engine::MeshRenderer*> renderers);

    static void Reflect(engine::TypeBuilder<MeshPainter>& t) {
        t.Field("_meshRenderers", &MeshPainter::_meshRenderers);
    }

protected:
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
};

}  // namespace game
