#pragma once
#include "game/BController/BaseBehaviour.h"

#include "engine/content/Reflection.h"

namespace game {

/// The any-state node: always active, so its connections (death, stun) apply whatever state the graph
/// is in, even when a taken connection deactivates its source.
class AnyStateBehaviour : public BaseBehaviour {
public:
    static void Reflect(engine::TypeBuilder<AnyStateBehaviour>& t) { t.Base<BaseBehaviour>(); }
    void UpdateState() override {
        SetIsActive(true);
        BaseBehaviour::UpdateState();
        SetIsActive(true);
    }
};

}  // namespace game
