// Finds the ragdoll group an object falls under: the id of the nearest CollisionGroup on it or above
// it, 0 for none. The world compares these ids to keep one ragdoll's parts from colliding.
#include "engine/physics/CollisionGroup.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace engine {

uint64_t CollisionGroup::GroupOf(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->ParentObject())
        if (const auto* group = g->GetComponent<CollisionGroup>()) return group->InstanceId();
    return 0;
}

void CollisionGroup::Reflect(TypeBuilder<CollisionGroup>& /*t*/) {}

}  // namespace engine
