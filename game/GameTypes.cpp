#include "game/GameTypes.h"

#include "engine/content/Reflection.h"
#include "game/Audio/AudioTypes.h"
#include "game/BController/AnyStateBehaviour.h"
#include "game/BController/BehaviourController.h"
#include "game/BController/BehaviourVariables.h"
#include "game/BController/EnterBehaviour.h"
#include "game/BController/ExitBehaviour.h"
#include "game/Decor/DecorTypes.h"
#include "game/EconomyTypes.h"
#include "game/Frame/DontDestroy.h"
#include "game/Frame/GameSettings.h"
#include "game/Frame/GameSettingsBeahviour.h"
#include "game/Frame/MinMaxValue.h"
#include "game/Frame/PhaseReporter.h"
#include "game/Frame/RoutineSupport.h"
#include "game/Frame/StartAndAwakeQueue.h"
#include "game/GameManager/GameViewShowhHandler.h"
#include "game/GameManager/LevelFlowTypes.h"
#include "game/Interface/ActionList.h"
#include "game/Interface/InterfaceTypes.h"
#include "game/Move/WebTypes.h"
#include "game/Pools/ElementsPool.h"
#include "game/Pools/Pool.h"
#include "game/Projectiles/ProjectileTypes.h"
#include "game/Save/SaveTypes.h"
#include "game/Skins/SkinsTypes.h"
#include "game/Traps/TrapTypes.h"
#include "game/SDKIntegration/SdkTypes.h"
#include "game/Units/Behavior/BehaviorTypes.h"
#include "game/Units/Behavior/EnemyHitBeahviour.h"
#include "game/Units/Behavior/TeleportMoveBehaviour.h"
#include "game/Units/StrongEnemy.h"
#include "game/Units/UnitTypes.h"
#include "game/Weapons/WeaponsTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& r) {
    static bool done = false;
    if (done) return;
    done = true;
    // Frame
    r.AddComponent<StartAndAwakeQueue>("StartAndAwakeQueue");
    r.AddComponent<RoutineSupport>("RoutineSupport");
    r.AddComponent<DontDestroy>("DontDestroy");
    r.AddComponent<PhaseReporter>("PhaseReporter");
    r.AddComponent<GameSettingsBeahviour>("GameSettingsBeahviour");
    r.AddStruct<GameSettings>("GameSettings");
    r.AddStruct<MinMaxValue>("MinMaxValue");
    r.AddStruct<MinMaxFloatValue>("MinMaxFloatValue");
    // Behaviour graph
    r.AddEnum<ParametrType>("ParametrType", {{"String", 0}, {"Int", 1}, {"Float", 2}, {"Bool", 3}});
    r.AddEnum<ConditionEquals>("ConditionEquals",
                               {{"Equals", 0}, {"NotEquals", 1}, {"Greater", 2}, {"Less", 3}});
    r.AddStruct<BehaviourControllerParameter>("BehaviourControllerParameter");
    r.AddStruct<SerializableParameters>("SerializableParameters");
    r.AddStruct<BehaviourControllerParameters>("BehaviourControllerParameters");
    r.AddStruct<Condition>("Condition");
    r.AddStruct<BehaviourConnection>("BehaviourConnection");
    r.AddStruct<BehaviourControllerConnections>("BehaviourControllerConnections");
    r.AddComponent<BaseBehaviour>("BaseBehaviour");
    r.AddComponent<BehaviourVariables>("BehaviourVariables");
    r.AddComponent<EnterBehaviour>("EnterBehaviour");
    r.AddComponent<ExitBehaviour>("ExitBehaviour");
    r.AddComponent<AnyStateBehaviour>("AnyStateBehaviour");
    r.AddComponent<BehaviourController>("BehaviourController");
    // Pools
    r.AddComponent<Pool>("Pool");
    r.AddComponent<ElementsPool>("ElementsPool");
    // Units, hits and ragdolls
    RegisterUnitTypes(r);
    RegisterWeaponsTypes(r);
    // Enemy behaviours, projectiles and firing patterns
    RegisterEnemyBehaviourTypes(r);
    RegisterProjectileTypes(r);
    // Level flow, time, camera, effects, skins
    RegisterLevelFlowTypes(r);
    RegisterSaveTypes(r);
    // Touch input, webs, ropes and limbs
    RegisterWebTypes(r);
    // Traps, buttons and doors
    RegisterTrapTypes(r);
    RegisterDecorTypes(r);
    // Screens, panels, buttons, interface motion and guidance
    RegisterInterfaceTypes(r);
    // Wallet, pick-ups, rewards, quests, daily bonus
    RegisterEconomyTypes(r);
    // Advertising, analytics, notifications and the screenshot tool
    RegisterSdkTypes(r);
    // What plays when, and the sound switches
    RegisterAudioTypes(r);
    // Card views, the reward screen's cards, the shop and the cases
    RegisterSkinsTypes(r);
    // Actions a graph connection's OutEvent may name, and the game-view handler's call
    ActionMethods::Register<StrongEnemy>("BalanceIsLost", &StrongEnemy::BalanceIsLost);
    ActionMethods::Register<EnemyHitBeahviour>("AttackImmediate", &EnemyHitBeahviour::AttackImmediate);
    ActionMethods::Register<TeleportMoveBehaviour>("MoveImmediate", &TeleportMoveBehaviour::MoveImmediate);
    ActionMethods::Register<GameViewShowhHandler>("Call", &GameViewShowhHandler::Call);
}

}  // namespace game
