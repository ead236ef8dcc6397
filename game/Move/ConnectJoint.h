#pragma once
#include <cstdint>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Lines/RopeEnd.h"
#include "game/Lines/SimpleRope.h"
#include "game/Move/LimbConnection.h"

namespace game {

/// The hero's anchor: flies the web to a point, ties the limb when it sticks, then travels to the
/// point each physics step, dragging the hero by the limb's spring.
class ConnectJoint : public engine::Component {
public:
    /// Raised each time a web sticks.
    engine::Event<> Attached;
    /// A web is stuck and its limb tied.
    bool IsConnected = false;
    /// A web is in flight.
    bool IsShoots = false;

    /// Fires the web from `limb` to `point` (plus the bias); it ties the limb on arrival when `connect`.
    virtual void Shoot(LimbConnection* limb, const engine::Vector3& point, bool connect);
    /// Lets go of the web: the limb is untied and the tip springs back.
    virtual void Disconnect();

    /// The target of the current shot (shot point + bias).
    const engine::Vector3& CurrentPoint() const { return _currentPoint; }
    /// The limb of the current shot.
    LimbConnection* ConnectedLimb() const { return _connectedLimb.Get(); }
    /// The web line (added when the joint is created).
    SimpleRope* Rope() const { return _rope.Get(); }

    float JointSpeed() const { return _jointSpeed; }
    float RopeSpeed() const { return _ropeSpeed; }
    /// Tuning for code-built anchors (content sets the fields).
    void SetSpeeds(float jointSpeed, float ropeSpeed) {
        _jointSpeed = jointSpeed;
        _ropeSpeed = ropeSpeed;
    }
    void SetBias(const engine::Vector3& bias) { _bias = bias; }
    void SetRopeEnd(RopeEnd* ropeEnd);

    static void Reflect(engine::TypeBuilder<ConnectJoint>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual engine::Routine CorShoot(LimbConnection* limb, bool connect);
    virtual engine::Routine CorDisconnect();

private:
    // The tip springs back to the limb and the line goes; shared by a release and a non-sticky shot.
    engine::Routine CorSpringBack(float ropeStep);

    engine::Ref<RopeEnd> _ropeEnd;
    float _jointSpeed = 25.0f;
    float _ropeSpeed = 150.0f;
    engine::Vector3 _bias{0};
    engine::Ref<LimbConnection> _connectedLimb;
    engine::Ref<SimpleRope> _rope;
    engine::Vector3 _currentPoint{0};
    engine::RoutineHandle _shoot;
    uint64_t _shotNumber = 0;  // tells a shot whether a handler of its own events replaced it
};

}  // namespace game
