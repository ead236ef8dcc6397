/*
 * Switches the tap hint's object on at start when the scene's flag asks for it; otherwise leaves
 * that object's state alone.
 */
#include "game/Tutorials/TutorialController.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace game {

void TutorialController::Reflect(engine::TypeBuilder<TutorialController>& t) {
    t.Field("_tapTutorial", &TutorialController::_tapTutorial).Field("_initTutorial", &TutorialController::_initTutorial);
}

void TutorialController::Start() {
    if (_initTutorial && _tapTutorial) _tapTutorial->SetActive(true);
}

}  // namespace game
