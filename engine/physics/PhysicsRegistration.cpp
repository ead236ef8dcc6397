// Registers the physics enums, the "PhysicsSettings" and "JointLimits" structs and every body, collider
// and joint component with the type registry, under the names the content files use.
#include "engine/physics/PhysicsRegistration.h"

#include "engine/content/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/CollisionGroup.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace engine {

// Fills the given registry with the physics types, each bound to the string that content uses for
// it. Enums go in first, then the two structs, then the components, with `Collider` and `Joint`
// ahead of the specific kinds. The strings are separate from the C++ names, so renaming a class
// leaves content valid, while changing a string breaks content that uses it.
void RegisterPhysicsTypes(TypeRegistry& registry) {
    // The numbers repeat the enumerator values in PhysicsTypes.h by hand, so both places must
    // change together. A new enumerator has no content name until it is listed here.
    registry.AddEnum<CollisionDetectionMode>(
        "CollisionDetectionMode",
        {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}});
    registry.AddEnum<RigidbodyInterpolation>("RigidbodyInterpolation", {{"None", 0}, {"Interpolate", 1}});
    registry.AddStruct<PhysicsSettings>("PhysicsSettings");
    registry.AddStruct<JointLimits>("JointLimits");
    registry.AddComponent<Rigidbody>("Rigidbody");
    registry.AddComponent<Collider>("Collider");
    registry.AddComponent<BoxCollider>("BoxCollider");
    registry.AddComponent<SphereCollider>("SphereCollider");
    registry.AddComponent<CapsuleCollider>("CapsuleCollider");
    registry.AddComponent<MeshCollider>("MeshCollider");
    registry.AddComponent<CharacterController>("CharacterController");
    registry.AddComponent<CollisionGroup>("CollisionGroup");
    registry.AddComponent<Joint>("Joint");
    registry.AddComponent<SpringJoint>("SpringJoint");
    registry.AddComponent<HingeJoint>("HingeJoint");
    registry.AddComponent<CharacterJoint>("CharacterJoint");
}

}  // namespace engine
