#include "game/Units/Behavior/EnemyBalanceEvent.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/BController/BaseBehaviour.h"
#include "game/BController/BehaviourConnection.h"
#include "game/Units/StrongEnemy.h"

namespace game {

void EnemyBalanceEvent::Start() {
    BaseBehaviour* balance = _balance.Get();
    StrongEnemy* enemy = _enemy.Get();
    if (!balance || !enemy) {
        engine::Log::Error("EnemyBalanceEvent '{0}' needs its enemy and its balance node",
                           gameObject()->Name());
        return;
    }
    // Every node of the graph lives on the enemy's object; any of them may lead into the balance node.
    // The listener holds this component weakly: the graph may outlive it.
    const engine::Ref<EnemyBalanceEvent> self(this);
    for (BaseBehaviour* node : enemy->GetComponents<BaseBehaviour>())
        for (BehaviourConnection& c : node->Connections.Connections)
            if (c.InputBehaviour.Get() == balance && c.ActivateNext) {
                c.OutEvent.AddListener([self] {
                    if (EnemyBalanceEvent* listener = self.Get()) listener->OnBalanceEntered();
                });
                ++_wired;
            }
}

void EnemyBalanceEvent::OnBalanceEntered() {
    // The graph also enters the node when the enemy is killed: a dead enemy has no balance to lose.
    if (StrongEnemy* enemy = _enemy.Get(); enemy && enemy->IsAlive()) enemy->BalanceIsLost();
}

void EnemyBalanceEvent::Reflect(engine::TypeBuilder<EnemyBalanceEvent>& t) {
    t.Field("_enemy", &EnemyBalanceEvent::_enemy).Field("_balance", &EnemyBalanceEvent::_balance);
}

}  // namespace game
