#pragma once
#include "game/Ragdoll/PrettyRagdollController.h"

#include "engine/content/Reflection.h"

namespace game {

class IUnit;

/// An enemy's ragdoll: gives every part an EnemyBone, and moves the parts to the enemy-ragdoll layer
/// when the body goes ragdoll.
class EnemyRagdoll : public PrettyRagdollController {
public:
    bool TryActivate() override;

    static void Reflect(engine::TypeBuilder<EnemyRagdoll>& t) { t.Base<PrettyRagdollController>(); }

protected:
    void Start() override;

private:
    IUnit* _unit = nullptr;
};

}  // namespace game
