#pragma once
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Move/LimbConnection.h"

namespace game {

/// Every limb connection under the web shooter, and which of them is nearest to a point.
class LimbConnectionController : public engine::Component {
public:
    /// The message of the failure when there is no limb to choose.
    static constexpr const char* kNoLimbs = "Limb Connections count has Zero";

    /// The connections, in hierarchy order.
    const std::vector<engine::Ref<LimbConnection>>& LimbConnections() const { return _limbConnections; }
    /// The limb nearest to `point`; the earlier one on equal distances. Throws `kNoLimbs` when there is none.
    LimbConnection* GetNearest(const engine::Vector3& point) const;
    /// Unties every limb, ties the nearest one and returns it.
    LimbConnection* ActivateNearest(const engine::Vector3& point);
    /// Unties every limb.
    void DeactivateAll();

    static void Reflect(engine::TypeBuilder<LimbConnectionController>& t);

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<LimbConnection>> _limbConnections;
};

}  // namespace game
