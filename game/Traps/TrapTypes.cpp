/*
 * Fills the engine's type tables with the trap components, one plain struct and one animation
 * state behaviour, each under a string equal to its class name. A single call does all of it in a
 * straight run, and it holds no state of its own.
 */
#include "game/Traps/TrapTypes.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/Traps/ButtonBehaviour.h"
#include "game/Traps/DoorsBeahviour.h"
#include "game/Traps/Fire.h"
#include "game/Traps/GloveTrap.h"
#include "game/Traps/MultiTrapDamager.h"
#include "game/Traps/PingPongTrap.h"
#include "game/Traps/Pusher.h"
#include "game/Traps/RotateState.h"
#include "game/Traps/SawAnimationStateBehaviour.h"
#include "game/Traps/Spark.h"
#include "game/Traps/Tesla.h"
#include "game/Traps/TrapFiregun.h"
#include "game/Traps/TrapTesla.h"
#include "game/Traps/WeaponPusher.h"

namespace game {

void RegisterTrapTypes(engine::TypeRegistry& r) {
    // RotateState goes in as a struct, while the entries below it are components.
    r.AddStruct<RotateState>("RotateState");
    // The strings are the names content uses, so renaming a class must not change them without
    // changing the content too.
    r.AddComponent<TrapDamager>("TrapDamager");
    r.AddComponent<MultiTrapDamager>("MultiTrapDamager");
    r.AddComponent<Trap>("Trap");
    r.AddComponent<Fire>("Fire");
    r.AddComponent<TrapFiregun>("TrapFiregun");
    r.AddComponent<Tesla>("Tesla");
    r.AddComponent<Spark>("Spark");
    r.AddComponent<TrapTesla>("TrapTesla");
    r.AddComponent<GloveTrap>("GloveTrap");
    r.AddComponent<PingPongTrap>("PingPongTrap");
    r.AddComponent<Pusher>("Pusher");
    r.AddComponent<WeaponPusher>("WeaponPusher");
    r.AddComponent<ButtonBehaviour>("ButtonBehaviour");
    r.AddComponent<DoorsBeahviour>("DoorsBeahviour");
    // This entry does not go through `r`: state machine behaviours have a static Register of their
    // own.
    engine::StateMachineBehaviour::Register<SawAnimationStateBehaviour>("SawAnimationStateBehaviour");
}

}  // namespace game
