#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace game {

/// One limb a hero can hang by: a spring joint (on a small body under the web shooter) whose
/// connected body is the limb. Tied while the joint has the limb as connected body.
class LimbConnection : public engine::Component {
public:
    /// Where the limb is (the limb body, not this object).
    engine::Vector3 Position() const;
    /// Straight-line distance from the limb to `point`.
    float GetDistance(const engine::Vector3& point) const;
    /// Ties the limb to this connection, or unties it.
    void SetState(bool tied);
    /// Whether the limb is tied now.
    bool IsTied() const;
    /// The spring's minimum distance: the hanging length below which it pushes back.
    void SetDistance(float distance);

    /// The limb body (kept while untied).
    engine::Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    engine::SpringJoint* Joint() const { return _joint.Get(); }

    static void Reflect(engine::TypeBuilder<LimbConnection>& /*t*/) {}

protected:
    void Awake() override;

private:
    engine::Ref<engine::SpringJoint> _joint;
    engine::Ref<engine::Rigidbody> _connectedBody;
};

}  // namespace game
