/*
 * Polls the back key each update and, on a press, records the event before raising it to
 * subscribers.
 */
#include "game/Interface/BackButtonObserver.h"

#include "engine/core/EventLog.h"
#include "engine/input/Input.h"

namespace game {

void BackButtonObserver::Update() {
    if (!engine::Input::BackPressed()) return;
    engine::EventLog::Record("BackPressed");
    BackPressed.Invoke();
}

}  // namespace game
