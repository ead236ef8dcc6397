#pragma once
// Marks an object whose bodies and solid colliders, at or below it, do not collide with one another:
// the parts of one ragdoll. They still meet everything else, and triggers among them still report.
// Read when the physics objects are built (a part moved out from under the group is rebuilt).
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class CollisionGroup : public Component {
public:
    bool ReceivesContacts() const override { return false; }
    /// The group that `object` is in (the nearest group at or above it), or 0.
    static uint64_t GroupOf(const GameObject* object);

    static void Reflect(TypeBuilder<CollisionGroup>& t);
};

}  // namespace engine
