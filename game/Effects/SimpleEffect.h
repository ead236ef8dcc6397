#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Pools/IPoolElement.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

/// One pooled particle effect: handed out playing under the trash node, parked again after its play time.
class SimpleEffect : public engine::Component, public IPoolElement {
public:
    /// Shows the effect at the world origin under the trash node and restarts its particles and play time.
    void Reset() override;
    /// Hides the effect and parks it in its pool.
    void ReturnToPool() override;
    /// Remembers the pool the effect belongs to.
    void Set(Pool* pool) override;
    /// Nothing: the effect starts in Reset.
    void Begin() override {}

    /// Whether the effect is parked.
    bool InPool() const { return _inPool; }
    /// Seconds the effect plays before it parks.
    float ReturnToPoolTime() const { return _returnToPoolTime; }
    engine::ParticleSystem* Particles() const { return _particleSystem.Get(); }

    static void Reflect(engine::TypeBuilder<SimpleEffect>& t);

protected:
    void Awake() override;
    void Start() override;
    /// Waits the play time, then parks the effect.
    virtual engine::Routine CorReturnToPool();

    /// The shared part of Reset: placed at the origin under `parent`, shown, particles restarted
    /// (from time 0 when `rewind`), play time started.
    void Restart(engine::Transform* parent, bool rewind);

    float _returnToPoolTime = 1;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<Pool> _pool;
    bool _inPool = false;

private:
    engine::RoutineHandle _playTime;
};

}  // namespace game
