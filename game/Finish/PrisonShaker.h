#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class Prison;

/// Shakes the cage (animator trigger "Hit") at every change of the prison's health.
class PrisonShaker : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PrisonShaker>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGetDamage(float health);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<Prison> _prison;
};

}  // namespace game
