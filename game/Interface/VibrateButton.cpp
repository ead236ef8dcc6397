/*
 * Flips the vibration setting on a press, logs and saves the change, and shows the sprite that
 * matches. The setting is not cached here: presses and repaints both read it through the settings
 * holder, so the picture is only as fresh as the last UpdatePicture call. Pause and level events
 * drive nothing but animator triggers.
 */
#include "game/Interface/VibrateButton.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/ui/Image.h"
#include "game/Frame/GameSettings.h"
#include "game/Frame/GameSettingsBeahviour.h"
#include "game/GameManager/LevelController.h"
#include "game/Interface/CustomButton.h"
#include "game/Progress/ProgressObserver.h"

namespace game {

namespace {
GameSettings* Settings() {
    GameSettingsBeahviour* holder = GameSettingsBeahviour::Instance();
    return holder ? holder->Settings() : nullptr;
}
}  // namespace

void VibrateButton::Reflect(engine::TypeBuilder<VibrateButton>& t) {
    t.Base<InterfaceElement>()
        .Field("_vibrateImage", &VibrateButton::_vibrateImage)
        .Field("_vibrate", &VibrateButton::_vibrate)
        .Field("_noVibrate", &VibrateButton::_noVibrate);
}

void VibrateButton::Start() {
    InterfaceElement::Start();
    _customButton.Reset(GetComponent<CustomButton>());
    // Without a level the button still toggles and repaints; it just gets no show or hide
    // triggers.
    if (LevelController* level = Level()) {
        level->PauseOn.Subscribe(this, &VibrateButton::OnPauseOn);
        level->PauseOff.Subscribe(this, &VibrateButton::OnPauseOff);
        level->LevelStarted.Subscribe(this, &VibrateButton::OnLevelStarted);
    }
    UpdatePicture();
}

void VibrateButton::OnDestroy() {
    InterfaceElement::OnDestroy();
    if (LevelController* level = Level()) {
        level->PauseOn.Unsubscribe(this, &VibrateButton::OnPauseOn);
        level->PauseOff.Unsubscribe(this, &VibrateButton::OnPauseOff);
        level->LevelStarted.Unsubscribe(this, &VibrateButton::OnLevelStarted);
    }
}

void VibrateButton::OnPauseOn() {
    EnableAnimator();
    Trigger("Show");
}

void VibrateButton::SetVibration() {
    GameSettings* settings = Settings();
    if (!settings) return;
    // The flip comes first because everything below uses the new value: starting from true, the
    // event carries on = false and the picture becomes _noVibrate.
    settings->Vibrate = !settings->Vibrate;
    engine::EventLog::Record("VibrationSet", {{"on", settings->Vibrate}});
    // The setting lives in the progress record: written now, it is still off after a restart.
    ProgressObserver::Save();
    UpdatePicture();
}

void VibrateButton::UpdatePicture() {
    GameSettings* settings = Settings();
    if (!settings || !_vibrateImage) return;
    _vibrateImage->SetSprite(settings->Vibrate ? _vibrate : _noVibrate);
}

}  // namespace game
