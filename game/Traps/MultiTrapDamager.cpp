/*
 * Replaces the base's single shared delay with a pause for each hero: Hit notes the hero in
 * _hitedPlayers, and a coroutine started by that hit removes it after kHeroPause.
 */
#include "game/Traps/MultiTrapDamager.h"

#include <algorithm>

#include "engine/time/Routine.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/Units/PlayerController.h"

namespace game {

bool MultiTrapDamager::WasHited(const PlayerController* hero) const {
    return std::any_of(_hitedPlayers.begin(), _hitedPlayers.end(),
                       [hero](const engine::Ref<PlayerController>& h) { return h.Get() == hero; });
}

void MultiTrapDamager::Hit(PlayerBone* bone) {
    if (!IsDamagable) return;
    auto* hero = dynamic_cast<PlayerController*>(bone->Unit());
    if (!hero || WasHited(hero)) return;
    // Noted before the blow lands, so another bone of the same hero is already refused.
    _hitedPlayers.emplace_back(hero);
    bone->Hit(MakeHit());
    StartCoroutine(CorForget(engine::Ref<PlayerController>(hero)));
}

engine::Routine MultiTrapDamager::CorForget(engine::Ref<PlayerController> hero) {
    // A hero hurt at 10 s can be hurt again from about 12 s.
    co_await engine::WaitForSeconds(kHeroPause);
    // A destroyed hero reads empty: drop those too, so the list never grows.
    std::erase_if(_hitedPlayers, [&hero](const engine::Ref<PlayerController>& h) {
        return h.Get() == hero.Get() || !h.Get();
    });
}

}  // namespace game
