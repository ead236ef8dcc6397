#pragma once
#include "game/Effects/SimpleEffect.h"

#include "engine/content/Reflection.h"

namespace game {

/// An effect that keeps its particles' clock and stands at the scene root, so a turn given by the caller
/// is not mixed with the trash node's.
class RotatedEffect : public SimpleEffect {
public:
    void Reset() override;

    static void Reflect(engine::TypeBuilder<RotatedEffect>& t) { t.Base<SimpleEffect>(); }
};

}  // namespace game
