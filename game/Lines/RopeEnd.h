#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

/// The visible tip of a web. It moves on its own in the world, apart from whatever it was placed under.
class RopeEnd : public engine::Component {
public:
    /// Closer than this (squared: 9.9999994e-11) the tip counts as arrived.
    static constexpr float kArrivedSqr = 9.9999994e-11f;

    /// Set when the tip is destroyed.
    bool IsDestroyed = false;

    /// Moves toward `point` by at most `speed`; true once the tip is at the point.
    bool MoveAtPoint(const engine::Vector3& point, float speed);
    void SetPosition(const engine::Vector3& point);
    engine::Vector3 Position() const;
    /// Shows or hides the tip's mesh (nothing to do without one).
    void SetActive(bool visible);

    static void Reflect(engine::TypeBuilder<RopeEnd>& /*t*/) {}

protected:
    void Awake() override;
    void OnDestroy() override { IsDestroyed = true; }

private:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
};

}  // namespace game
