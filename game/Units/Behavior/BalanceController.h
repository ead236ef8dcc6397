#pragma once
// Balance lost: the aiming rig goes (it would fight the ragdoll) and the enemy becomes a ragdoll for good.
#include "engine/core/Ref.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace engine {
class AimConstraint;
class Rig;
class RigBuilder;
}  // namespace engine

namespace game {

class EnemyRagdoll;

class BalanceController : public EnemyBehaviour {
public:
    static void Reflect(engine::TypeBuilder<BalanceController>& t);

protected:
    void OnEnter() override;

private:
    engine::Ref<EnemyRagdoll> _enemyRagdoll;
    engine::Ref<engine::RigBuilder> _rigBuilder;
    engine::Ref<engine::Rig> _rig;
    engine::Ref<engine::Component> _boneRenderer;
    engine::Ref<engine::AimConstraint> _multiAimConstraint;
    bool _balanceLost = false;
};

}  // namespace game
