#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

/// The scene node under which loose objects are gathered: falling prison bars, fragments, effects.
class TrashCollector : public engine::Component {
public:
    /// The scene's collector (null when there is none).
    static TrashCollector* Instance() { return _instance.Get(); }
    /// The collector's transform, or null (the scene root) when the scene has none.
    static engine::Transform* Node();

    static void Reflect(engine::TypeBuilder<TrashCollector>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<TrashCollector> _instance;
};

}  // namespace game
