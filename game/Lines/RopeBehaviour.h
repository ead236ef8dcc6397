#pragma once
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Lines/Drawer.h"

namespace game {

class LimbConnection;
class RopeEnd;

/// A web drawn from a limb to its tip, with the two routines that fly the tip out and back.
class RopeBehaviour : public engine::Component {
public:
    /// Draws the held web from `startPoint` (the limb) to `currentPoint` (the tip).
    virtual void Connect(const engine::Vector3& startPoint, const engine::Vector3& currentPoint) = 0;
    /// Forgets the points without redrawing.
    virtual void Disconnect(const engine::Vector3& startPoint, const engine::Vector3& currentPoint) = 0;
    /// Draws the web while its tip moves.
    virtual void Move(const engine::Vector3& startPoint, const engine::Vector3& currentPoint) = 0;
    /// Shows no line.
    virtual void Clear() = 0;
    /// Flies the tip from the limb to `targetPoint`, `speed` units per physics step.
    virtual engine::Routine Shoot(LimbConnection* connectedLimb, engine::Vector3 targetPoint,
                                  float speed) = 0;
    /// Gives the rope its tip.
    virtual void Init(RopeEnd* ropeEnd) = 0;
    /// Unties the limb and flies the tip back to it, `speed` units per physics step.
    virtual engine::Routine Disconnect(LimbConnection* connectedLimb, float speed) = 0;

    /// The polyline last drawn.
    const std::vector<engine::Vector3>& Points() const { return _points; }

    static void Reflect(engine::TypeBuilder<RopeBehaviour>& /*t*/) {}

protected:
    void Awake() override;

    std::vector<engine::Vector3> _points;
    engine::Ref<Drawer> _drawer;
};

}  // namespace game
