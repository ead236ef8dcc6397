#pragma once
// A fire jet: flame particles and the collider that burns, switched together.
#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "game/Traps/TrapDamager.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Fire : public TrapDamager {
public:
    /// Plays or stops the flames and switches the burning collider with them.
    void SetActive(bool on);
    /// Switches to `on` now and back to the opposite after `seconds` of game time (replacing any
    /// switch still pending).
    void SetActiveDelay(bool on, float seconds);
    /// Whether the burning collider is on.
    bool IsBurning() const;

    static void Reflect(engine::TypeBuilder<Fire>& t) { t.Base<TrapDamager>(); }

protected:
    void Awake() override;

private:
    engine::Routine CorSetActive(bool on, float seconds);

    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::RoutineHandle _routine;
};

}  // namespace game
