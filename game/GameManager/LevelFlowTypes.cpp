#include "game/GameManager/LevelFlowTypes.h"

#include "engine/content/Reflection.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/CameraControll/CameraController.h"
#include "game/Effects/Confetti.h"
#include "game/Effects/DamageEffect.h"
#include "game/Effects/GameEfectsManager.h"
#include "game/Effects/RotatedEffect.h"
#include "game/Effects/SimpleEffect.h"
#include "game/GameManager/Destroyer.h"
#include "game/GameManager/FPSController.h"
#include "game/GameManager/TrashCollector.h"
#include "game/TimeControll/FixedZ.h"
#include "game/TimeControll/MoveData.h"
#include "game/TimeControll/TimeController.h"

namespace game {

void RegisterLevelFlowTypes(engine::TypeRegistry& r) {
    // Level flow
    r.AddComponent<TrashCollector>("TrashCollector");
    r.AddComponent<Destroyer>("Destroyer");
    r.AddComponent<FPSController>("FPSController");
    r.AddComponent<BonusLevelController>("BonusLevelController");
    // Time and camera
    r.AddComponent<TimeController>("TimeController");
    r.AddComponent<CameraController>("CameraController");
    r.AddComponent<FixedZ>("FixedZ");
    r.AddStruct<MoveData>("MoveData");
    // Effects
    r.AddComponent<GameEfectsManager>("GameEfectsManager");
    r.AddComponent<SimpleEffect>("SimpleEffect");
    r.AddComponent<DamageEffect>("DamageEffect");
    r.AddComponent<RotatedEffect>("RotatedEffect");
    r.AddComponent<Confetti>("Confetti");
}

}  // namespace game
