#pragma once
// The scene's projectile pools, one per projectile type.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Projectiles/ProjectileType.h"

namespace game {

class ElementsPool;
class IPoolElement;

class ProjectileManager : public engine::Component {
public:
    /// The scene's manager (null when there is none).
    static ProjectileManager* Instance() { return _instance.Get(); }

    /// A parked projectile of `type` (or a new one). std::runtime_error "For the {0} not assigned
    /// Pool" for a value outside the types; for a type whose pool the scene left empty the same text
    /// is logged and null returned, so a fight goes on without that shot.
    IPoolElement* GetElement(ProjectileType type);

    ElementsPool* BuletsPool() const { return _bulletsPool.Get(); }
    ElementsPool* PumpkinProjectilesPool() const { return _bombsPool.Get(); }
    ElementsPool* PlasmaPool() const { return _plasmaPool.Get(); }

    static void Reflect(engine::TypeBuilder<ProjectileManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ProjectileManager> _instance;
    engine::Ref<ElementsPool> _bulletsPool;
    engine::Ref<ElementsPool> _bombsPool;
    engine::Ref<ElementsPool> _plasmaPool;
};

}  // namespace game
