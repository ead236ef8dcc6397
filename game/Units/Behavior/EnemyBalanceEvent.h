#pragma once
// The call wired to an enemy graph's way into its balance node: when the graph takes a connection
// that enters that node, the enemy hears that its balance is lost (StrongEnemy::BalanceIsLost), so
// what listens for it, such as the depth keeper that holds a falling enemy in the play plane, starts.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BaseBehaviour;
class StrongEnemy;

class EnemyBalanceEvent : public engine::Component {
public:
    /// Connections this call listens on (those of the enemy's graph that enter the balance node).
    int Wired() const { return _wired; }

    static void Reflect(engine::TypeBuilder<EnemyBalanceEvent>& t);

protected:
    void Start() override;

private:
    void OnBalanceEntered();

    engine::Ref<StrongEnemy> _enemy;
    engine::Ref<BaseBehaviour> _balance;
    int _wired = 0;
};

}  // namespace game
