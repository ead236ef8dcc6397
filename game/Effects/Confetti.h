#pragma once
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// The win confetti: hidden bursts shown one after another when the captive is freed.
class Confetti : public engine::Component {
public:
    /// Shows the bursts in order, `_shootDelay` seconds of game time apart, the first at once.
    void Activate();

    static void Reflect(engine::TypeBuilder<Confetti>& t);

protected:
    void Awake() override;

private:
    engine::Routine CorActivate();

    std::vector<engine::Ref<engine::ParticleSystem>> _confetti;
    float _shootDelay = 0.2f;
};

}  // namespace game
