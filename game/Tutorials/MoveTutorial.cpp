/*
 * Moves a hand to a new spot on a timer until the first tap or hold, which turns the camera to the
 * hero's hips and destroys the hint; without an input panel nothing is subscribed and no tap can
 * end it.
 */
#include "game/Tutorials/MoveTutorial.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/CameraControll/CameraController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/Inputs/InputPanel.h"
#include "game/Tutorials/Pointer.h"
#include "game/Units/PlayerController.h"

namespace game {

void MoveTutorial::Reflect(engine::TypeBuilder<MoveTutorial>& t) {
    t.Field("_pointer", &MoveTutorial::_pointer);
}

void MoveTutorial::Start() {
    _hint = StartCoroutine(CorHint());
    if (InputPanel* panel = InputPanel::Instance()) {
        // Kept so that OnDestroy unsubscribes from the very panel that was subscribed to here.
        _panel.Reset(panel);
        panel->Tap.Subscribe(this, &MoveTutorial::OnTap);
        panel->HoldTap.Subscribe(this, &MoveTutorial::OnTap);
    }
}

void MoveTutorial::OnDestroy() {
    if (InputPanel* panel = _panel.Get()) {
        panel->Tap.Unsubscribe(this, &MoveTutorial::OnTap);
        panel->HoldTap.Unsubscribe(this, &MoveTutorial::OnTap);
    }
}

engine::Routine MoveTutorial::CorHint() {
    if (_pointer) _pointer->gameObject()->SetActive(true);
    while (true) {
        if (_pointer) _pointer->SetRandomPosition();
        co_await engine::WaitForSeconds(kInterval);
    }
}

void MoveTutorial::OnTap(const InputData& /*data*/) {
    // Tap and HoldTap share this handler, so a second event before the object is gone must not run
    // it again.
    if (_done) return;
    _done = true;
    StopCoroutine(_hint);
    if (GeneralObjects* general = GeneralObjects::Instance())
        if (CameraController* camera = general->CameraController())
            if (PlayerController* hero = general->PlayerController(); hero && hero->Hips())
                camera->SetTargetTransform(hero->Hips());
    // The hint goes even when the camera or the hero is absent.
    Destroy(gameObject());
}

}  // namespace game
