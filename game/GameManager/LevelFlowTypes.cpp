/*
 * Enters the gameplay types of a level into the engine's type registry, each under a string name:
 * level flow, time and camera, effects, the prison finish and skins. RegisterLevelFlowTypes is the
 * one entry point and works only on the registry it is given. Nothing here finds types by itself:
 * a new one needs its header included and a line of its own in the function.
 */
#include "game/GameManager/LevelFlowTypes.h"

#include "engine/content/Reflection.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/CameraControll/CameraController.h"
#include "game/Effects/Confetti.h"
#include "game/Effects/DamageEffect.h"
#include "game/Effects/GameEfectsManager.h"
#include "game/Effects/RotatedEffect.h"
#include "game/Effects/SimpleEffect.h"
#include "game/Finish/FinishGirl.h"
#include "game/Finish/Prison.h"
#include "game/Finish/PrisonElement.h"
#include "game/Finish/PrisonInitializer.h"
#include "game/Finish/PrisonShaker.h"
#include "game/GameManager/Destroyer.h"
#include "game/GameManager/FPSController.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GameViewShowhHandler.h"
#include "game/GameManager/ViewShownNotifier.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/PlayerSpawner.h"
#include "game/GameManager/TrashCollector.h"
#include "game/Skins/SkinManager.h"
#include "game/TimeControll/EnemyFixedZ.h"
#include "game/TimeControll/FixedZ.h"
#include "game/TimeControll/MoveData.h"
#include "game/TimeControll/TimeController.h"

namespace game {

void RegisterLevelFlowTypes(engine::TypeRegistry& r) {
    // Level flow
    r.AddComponent<GameController>("GameController");
    r.AddComponent<LevelController>("LevelController");
    r.AddComponent<GeneralObjects>("GeneralObjects");
    r.AddComponent<PlayerSpawner>("PlayerSpawner");
    // The name is a literal, independent of the C++ identifier: renaming the class leaves the
    // registered name as it was, and changing the literal renames the type for whatever looks it
    // up.
    r.AddComponent<GameViewShowhHandler>("GameViewShowhHandler");
    r.AddComponent<ViewShownNotifier>("ViewShownNotifier");
    r.AddComponent<TrashCollector>("TrashCollector");
    r.AddComponent<Destroyer>("Destroyer");
    r.AddComponent<FPSController>("FPSController");
    r.AddComponent<BonusLevelController>("BonusLevelController");
    // Time and camera
    r.AddComponent<TimeController>("TimeController");
    r.AddComponent<CameraController>("CameraController");
    r.AddComponent<FixedZ>("FixedZ");
    r.AddComponent<EnemyFixedZ>("EnemyFixedZ");
    // Registered as a struct, unlike the other types here, which are all components.
    r.AddStruct<MoveData>("MoveData");
    // Effects
    r.AddComponent<GameEfectsManager>("GameEfectsManager");
    r.AddComponent<SimpleEffect>("SimpleEffect");
    r.AddComponent<DamageEffect>("DamageEffect");
    r.AddComponent<RotatedEffect>("RotatedEffect");
    r.AddComponent<Confetti>("Confetti");
    // Prison finish
    r.AddComponent<Prison>("Prison");
    r.AddComponent<PrisonElement>("PrisonElement");
    r.AddComponent<PrisonShaker>("PrisonShaker");
    r.AddComponent<PrisonInitializer>("PrisonInitializer");
    r.AddComponent<FinishGirl>("FinishGirl");
    // Skins
    r.AddComponent<SkinManager>("SkinManager");
}

}  // namespace game
