#include "game/GameTypes.h"

#include "engine/content/Reflection.h"
#include "game/Frame/DontDestroy.h"
#include "game/Frame/GameSettings.h"
#include "game/Frame/GameSettingsBeahviour.h"
#include "game/Frame/MinMaxValue.h"
#include "game/Frame/PhaseReporter.h"
#include "game/Frame/RoutineSupport.h"
#include "game/Frame/StartAndAwakeQueue.h"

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
}

}  // namespace game
