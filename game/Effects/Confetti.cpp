/*
 * Hides a list of particle bursts on waking and, on request, shows them one by one with a sound at
 * each. Activate only starts a coroutine and returns; the coroutine walks the list and waits
 * between entries.
 */
#include <fmt/format.h>

#include <cmath>

#include "game/Effects/Confetti.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "game/Audio/GameSounds.h"

namespace game {

void Confetti::Awake() {
    for (const auto& ps : _confetti)
        if (ps) ps->gameObject()->SetActive(false);
}

void Confetti::Activate() {
    StartCoroutine(CorActivate());
}

engine::Routine Confetti::CorActivate() {
    // Copied: the list is content and could be edited while the bursts are under way.
    const auto bursts = _confetti;
    for (const auto& ps : bursts) {
        if (ps) {
            ps->gameObject()->SetActive(true);
            ps->Play();
            GameSounds::Play("Confetti", ps->transform()->Position());
        }
        // The wait also follows an empty entry, so a gap keeps its beat: at 0.2 s the third burst
        // starts about 0.4 s in, even if the second is missing.
        co_await engine::WaitForSeconds(_shootDelay);
    }
}

void Confetti::Reflect(engine::TypeBuilder<Confetti>& t) {
    t.Field("_confetti", &Confetti::_confetti)
        .Field("_shootDelay", &Confetti::_shootDelay)
        .Validate([](const Confetti& c, std::vector<std::string>& faults) {
            // The finite check is needed because NaN < 0 is false.
            if (!std::isfinite(c._shootDelay) || c._shootDelay < 0)
                faults.push_back(fmt::format("_shootDelay must be 0 or more (got {0})", c._shootDelay));
        });
}

}  // namespace game
