#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

/// A tesla coil: the point on its top where the spark rests.
class Tesla : public engine::Component {
public:
    /// Where the spark goes (the coil's own position when no spark point is set).
    engine::Vector3 Position() const;

    static void Reflect(engine::TypeBuilder<Tesla>& t);

private:
    engine::Ref<engine::Transform> _sparkPoint;
};

}  // namespace game
