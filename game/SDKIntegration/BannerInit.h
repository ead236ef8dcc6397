#pragma once
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

/// Shows the advertising banner half a second of game time after its scene starts; the game never
/// hides it.
class BannerInit : public engine::Component {
public:
    static constexpr float Delay = 0.5f;

    static void Reflect(engine::TypeBuilder<BannerInit>&) {}

protected:
    void Start() override;

private:
    engine::Routine CorShow();
};

}  // namespace game
