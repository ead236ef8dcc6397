#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Lines/RopeBehaviour.h"
#include "game/Lines/RopeEnd.h"

namespace game {

/// The web of a connect joint: a straight line from the limb to the tip, no rope physics (the pull
/// comes from the limb's spring).
class SimpleRope : public RopeBehaviour {
public:
    /// Set when the rope is destroyed.
    bool IsDestroyed = false;

    /// The tip's position.
    engine::Vector3 Position() const;
    /// The tip given by `Init` (null when none or destroyed).
    RopeEnd* End() const { return _ropeEnd.Get(); }

    void Connect(const engine::Vector3& startPoint, const engine::Vector3& currentPoint) override;
    void Disconnect(const engine::Vector3& startPoint, const engine::Vector3& currentPoint) override;
    void Move(const engine::Vector3& startPoint, const engine::Vector3& currentPoint) override;
    void Clear() override;
    engine::Routine Shoot(LimbConnection* connectedLimb, engine::Vector3 targetPoint, float speed) override;
    void Init(RopeEnd* ropeEnd) override;
    engine::Routine Disconnect(LimbConnection* connectedLimb, float speed) override;

    static void Reflect(engine::TypeBuilder<SimpleRope>& /*t*/) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetTip(const engine::Vector3& point);
    bool MoveTip(const engine::Vector3& point, float speed);
    void ShowTip(bool visible);

    engine::Ref<RopeEnd> _ropeEnd;
    // Where the tip is when the rope has no tip object: the web still flies and lands, unseen.
    engine::Vector3 _tipWithoutEnd{0};
};

}  // namespace game
