#pragma once
// A damager that hurts each hero at most once per two seconds, several heroes at once, and only
// while its owner says it may.
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "game/Traps/TrapDamager.h"

namespace game {

class PlayerController;

class MultiTrapDamager : public TrapDamager {
public:
    /// How long a hurt hero is left alone.
    static constexpr float kHeroPause = 2.0f;

    /// Whether contacts hurt at all.
    bool IsDamagable = false;

    /// Hurts the bone's hero unless it was hurt in the last two seconds.
    void Hit(PlayerBone* bone) override;
    /// Whether `hero` is waiting out its pause.
    bool WasHited(const PlayerController* hero) const;

    static void Reflect(engine::TypeBuilder<MultiTrapDamager>& t) {
        t.Base<TrapDamager>().Field("IsDamagable", &MultiTrapDamager::IsDamagable);
    }

private:
    engine::Routine CorForget(engine::Ref<PlayerController> hero);

    std::vector<engine::Ref<PlayerController>> _hitedPlayers;
};

}  // namespace game
