#pragma once
// Marks the canvas layer that flying icons (coins, keys) are put under, above everything else. Where
// several canvases offer one, the layer with the highest `_order` takes them (the one drawn on top).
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
    static void Reflect(engine::TypeBuilder<DynamicPanel>& t);

protected:
    void Awake() override {
        if (!_transform || _order >= _currentOrder) {
            _transform.Reset(transform());
            _currentOrder = _order;
        }
    }

private:
    int _order = 0;
    static inline engine::Ref<engine::Transform> _transform;
    static inline int _currentOrder = 0;
};

}  // namespace game
