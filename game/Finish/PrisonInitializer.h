#pragma once
#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/Units/UnitInitializer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// Gives the prison its health bar, and takes it away when the level ends.
class PrisonInitializer : public UnitInitializer {
public:
    /// Creates the bar from its template at the target's position (nothing without a template).
    void Initialize(Unit* unit) override;
    /// Destroys the bar (the base class calls it when the level is won or lost).
    void OnLevelFinishd() override;
    /// The created bar (null when none).
    engine::GameObject* HpBar() const { return _hpBar.Get(); }

    static void Reflect(engine::TypeBuilder<PrisonInitializer>& t);

private:
    engine::Prefab _hpBarTemplate;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::GameObject> _hpBar;
};

}  // namespace game
