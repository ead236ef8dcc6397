#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

/// One loose bar of the cage: held still while the cage stands, falling free once it breaks.
class PrisonElement : public engine::Component {
public:
    /// Loose: collider on, a falling body at the scene root. Fixed: collider off, held still.
    /// An element marked to ignore this is only moved under the trash node.
    void SetActive(bool loose);
    bool IgnoreActivate() const { return _ignoreActivate; }

    static void Reflect(engine::TypeBuilder<PrisonElement>& t) {
        t.Field("_ignoreActivate", &PrisonElement::_ignoreActivate);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    bool _ignoreActivate = false;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
};

}  // namespace game
