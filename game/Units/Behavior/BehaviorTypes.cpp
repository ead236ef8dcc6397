/*
 * Binds enemy node classes, together with their shared variables and the club, to the strings that
 * content uses to name them. The strings are the contract with content: renaming a class can leave
 * them alone, while a changed string no longer matches content that uses the old one. The two base
 * classes get their headers through those of other types included here.
 */
#include "game/Units/Behavior/BehaviorTypes.h"

#include "engine/content/Reflection.h"
#include "game/Units/Behavior/BalanceController.h"
#include "game/Units/Behavior/DropBehaviour.h"
#include "game/Units/Behavior/EnemyBalanceEvent.h"
#include "game/Units/Behavior/EnemyGroundChecker.h"
#include "game/Units/Behavior/EnemyVariables.h"
#include "game/Units/Behavior/FlyMoveBehaviour.h"
#include "game/Units/Behavior/MeleeAttack.h"
#include "game/Units/Behavior/MeleeModifiedAttack.h"
#include "game/Units/Behavior/PlayerDistanceChecker.h"
#include "game/Units/Behavior/RangeAttack.h"
#include "game/Units/Behavior/StrongEnemyMoveBeahviour.h"
#include "game/Units/Behavior/StrongEnemyRotateBeahviour.h"
#include "game/Units/Behavior/StunController.h"
#include "game/Units/Behavior/TeleportMoveBehaviour.h"
#include "game/Units/Behavior/UnitRotateVertical.h"
#include "game/Units/Behavior/WeaponSwitcher.h"
#include "game/Weapons/ClubWeapon.h"

namespace game {

void RegisterEnemyBehaviourTypes(engine::TypeRegistry& r) {
    r.AddComponent<EnemyVariables>("EnemyVariables");
    // Listed ahead of the nodes whose Reflect names it as their base, such as BalanceController
    // and DropBehaviour.
    r.AddComponent<EnemyBehaviour>("EnemyBehaviour");
    r.AddComponent<PlayerDistanceChecker>("PlayerDistanceChecker");
    r.AddComponent<WeaponSwitcher>("WeaponSwitcher");
    // Abstract, since Attack is pure virtual: no object of exactly this type can exist, only one
    // of a class that implements it. The spelling is part of the registered name.
    r.AddComponent<EnemyHitBeahviour>("EnemyHitBeahviour");
    r.AddComponent<MeleeAttack>("MeleeAttack");
    r.AddComponent<RangeAttack>("RangeAttack");
    r.AddComponent<StunController>("StunController");
    r.AddComponent<BalanceController>("BalanceController");
    r.AddComponent<EnemyBalanceEvent>("EnemyBalanceEvent");
    r.AddComponent<EnemyGroundChecker>("EnemyGroundChecker");
    r.AddComponent<UnitRotateVertical>("UnitRotateVertical");
    r.AddComponent<StrongEnemyMoveBeahviour>("StrongEnemyMoveBeahviour");
    r.AddComponent<StrongEnemyRotateBeahviour>("StrongEnemyRotateBeahviour");
    r.AddComponent<TeleportMoveBehaviour>("TeleportMoveBehaviour");
    r.AddComponent<FlyMoveBehaviour>("FlyMoveBehaviour");
    r.AddComponent<DropBehaviour>("DropBehaviour");
    r.AddComponent<MeleeModifiedAttack>("MeleeModifiedAttack");
    // The club registers with the attack that swings it.
    r.AddComponent<ClubWeapon>("ClubWeapon");
}

}  // namespace game
