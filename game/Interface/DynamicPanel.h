#pragma once
// Marks the canvas layer that flying icons (coins, keys) are put under, above everything else.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DynamicPanel : public engine::Component {
public:
    static engine::Transform* Transform() { return _transform.Get(); }
    static void Reflect(engine::TypeBuilder<DynamicPanel>&) {}

protected:
    void Awake() override { _transform.Reset(transform()); }

private:
    static inline engine::Ref<engine::Transform> _transform;
};

}  // namespace game
