/*
 * Removes an edge from a node's ordered list by BehaviourConnection::Equals and registers the
 * list's fields for reflection.
 */
#include "game/BController/BehaviourControllerConnections.h"

#include "engine/content/Reflection.h"
#include "game/BController/BaseBehaviour.h"

namespace game {

bool BehaviourControllerConnections::Remove(const BehaviourConnection& connection) {
    for (auto it = Connections.begin(); it != Connections.end(); ++it)
        if (it->Equals(&connection)) {
            // When an edge removes itself, `connection` refers into this vector, so neither it nor
            // the iterator may be used after the erase.
            Connections.erase(it);
            return true;
        }
    return false;
}

void BehaviourControllerConnections::Reflect(engine::TypeBuilder<BehaviourControllerConnections>& t) {
    t.Field("Behaviour", &BehaviourControllerConnections::Behaviour)
        .Field("Connections", &BehaviourControllerConnections::Connections);
}

}  // namespace game
