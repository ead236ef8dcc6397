/*
 * Fills the type registry with the enums, structs and components of ragdolls, hits and units, one
 * call for each type. The string in a call is the name content uses, given apart from the C++
 * type, so renaming a class need not change it, while changing the string breaks content that uses
 * the old one. A new type in these groups needs its own line here.
 */
#include "game/Units/UnitTypes.h"

#include "engine/content/Reflection.h"
#include "game/HitSystem/DamageVisualizer.h"
#include "game/HitSystem/DestructDetector.h"
#include "game/HitSystem/Destructable.h"
#include "game/HitSystem/EnemyBone.h"
#include "game/HitSystem/HPBarHideBehaviour.h"
#include "game/HitSystem/HPBarShowBehaviour.h"
#include "game/HitSystem/PlayerBone.h"
#include "game/HitSystem/UnitHPBar.h"
#include "game/HitSystem/WallSpawner.h"
#include "game/Ragdoll/BoneDataWritter.h"
#include "game/Ragdoll/BoneRagdollActivator.h"
#include "game/Ragdoll/BoneRagdollDeactivator.h"
#include "game/Ragdoll/EnemyRagdoll.h"
#include "game/Ragdoll/PlayerRagdoll.h"
#include "game/Ragdoll/PrettyRagdollPusher.h"
#include "game/Ragdoll/RagdollActivator.h"
#include "game/Ragdoll/RagdollDeactivator.h"
#include "game/Units/BossInitializer.h"
#include "game/Units/PlayerController.h"
#include "game/Units/PlayerInitializer.h"
#include "game/Units/SimpleUnitInitializer.h"
#include "game/Units/StrongEnemy.h"

namespace game {

void RegisterUnitTypes(engine::TypeRegistry& r) {
    // Ragdolls
    r.AddEnum<RagdollAction>("RagdollAction", {{"Activate", 0}, {"Deactivate", 1}, {"Deactivating", 2}});
    // Names are paired with explicit numbers, 0 to 7, so the order of the rows carries no meaning,
    // but each number has to agree with the BoneType value it stands for.
    r.AddEnum<BoneType>("BoneType", {{"Head", 0},
                                     {"UpLeg", 1},
                                     {"Leg", 2},
                                     {"Spline", 3},
                                     {"Hips", 4},
                                     {"Arm", 5},
                                     {"ForceArm", 6},
                                     {"Default", 7}});
    r.AddStruct<BoneData>("BoneData");
    r.AddStruct<RagdollData>("RagdollData");
    r.AddStruct<WrittenBoneData>("WrittenBoneData");
    r.AddComponent<RagdolledBone>("RagdolledBone");
    r.AddComponent<BoneRagdollActivator>("BoneRagdollActivator");
    r.AddComponent<BoneRagdollDeactivator>("BoneRagdollDeactivator");
    r.AddComponent<RagdollController>("RagdollController");
    r.AddComponent<PrettyRagdollController>("PrettyRagdollController");
    r.AddComponent<EnemyRagdoll>("EnemyRagdoll");
    r.AddComponent<PlayerRagdoll>("PlayerRagdoll");
    r.AddComponent<RagdollActivator>("RagdollActivator");
    r.AddComponent<RagdollDeactivator>("RagdollDeactivator");
    r.AddComponent<PrettyRagdollPusher>("PrettyRagdollPusher");
    r.AddComponent<BoneDataWritter>("BoneDataWritter");
    // Hits
    r.AddComponent<EnemyBone>("EnemyBone");
    r.AddComponent<PlayerBone>("PlayerBone");
    r.AddComponent<Destructable>("Destructable");
    r.AddComponent<DestructDetector>("DestructDetector");
    r.AddComponent<WallSpawner>("WallSpawner");
    r.AddComponent<DamageVisualizer>("DamageVisualizer");
    r.AddComponent<HPBar>("HPBar");
    r.AddComponent<UnitHPBar>("UnitHPBar");
    // Register is a static function that does not receive r, so these two behaviours are
    // registered apart from the components around them.
    engine::StateMachineBehaviour::Register<HPBarShowBehaviour>("HPBarShowBehaviour");
    engine::StateMachineBehaviour::Register<HPBarHideBehaviour>("HPBarHideBehaviour");
    // Units
    r.AddComponent<Unit>("Unit");
    // StrongEnemy names Enemy as its reflected base and PlayerController names Unit; both bases
    // are registered ahead of the types that build on them.
    r.AddComponent<Enemy>("Enemy");
    r.AddComponent<StrongEnemy>("StrongEnemy");
    r.AddComponent<PlayerController>("PlayerController");
    // UnitInitializer has no line of its own: it is abstract, and SimpleUnitInitializer and
    // PlayerInitializer reflect their fields without naming a base.
    r.AddComponent<SimpleUnitInitializer>("SimpleUnitInitializer");
    r.AddComponent<PlayerInitializer>("PlayerInitializer");
    r.AddComponent<BossInitializer>("BossInitializer");
}

}  // namespace game
