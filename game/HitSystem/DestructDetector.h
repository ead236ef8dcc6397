#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// The level's rule of which layers never break a breakable object.
class DestructDetector : public engine::Component {
public:
    static DestructDetector* Instance() { return _instance.Get(); }
    /// True when a contact from `layer` may break a breakable object.
    bool CheckDestruct(int layer) const;

    static void Reflect(engine::TypeBuilder<DestructDetector>& t) {
        t.Field("_notDestructLayers", &DestructDetector::_notDestructLayers);
    }

    /// Layer mask of the layers whose contact never breaks anything.
    int _notDestructLayers = 0;

protected:
    void Awake() override { _instance.Reset(this); }

private:
    static inline engine::Ref<DestructDetector> _instance;
};

}  // namespace game
