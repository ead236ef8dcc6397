#pragma once
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace game {

/// Hands a polyline to the line renderer on the same object.
class Drawer : public engine::Component {
public:
    /// Shows exactly these points.
    void Draw(const std::vector<engine::Vector3>& points);
    /// Shows no line.
    void Clear();
    /// The line renderer drawn to (null before creation).
    engine::LineRenderer* Line() const { return _lineRenderer.Get(); }

    static void Reflect(engine::TypeBuilder<Drawer>& /*t*/) {}

protected:
    void Awake() override;

private:
    engine::Ref<engine::LineRenderer> _lineRenderer;
};

}  // namespace game
