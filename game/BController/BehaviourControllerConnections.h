#pragma once
// A node's outgoing connections, in evaluation order.
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/BController/BehaviourConnection.h"

namespace game {

class BaseBehaviour;

class BehaviourControllerConnections {
public:
    /// Number of connections.
    int Count() const { return static_cast<int>(Connections.size()); }
    /// Appends a connection.
    void Add(BehaviourConnection connection) { Connections.push_back(std::move(connection)); }
    /// Removes the first connection equal to `connection`; false when there is none.
    bool Remove(const BehaviourConnection& connection);

    auto begin() { return Connections.begin(); }
    auto end() { return Connections.end(); }
    auto begin() const { return Connections.begin(); }
    auto end() const { return Connections.end(); }

    static void Reflect(engine::TypeBuilder<BehaviourControllerConnections>& t);

    /// The owning node (editor data; not read).
    engine::Ref<BaseBehaviour> Behaviour;
    /// The outgoing connections, in evaluation order.
    std::vector<BehaviourConnection> Connections;
};

}  // namespace game
