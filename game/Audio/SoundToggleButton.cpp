/*
 * Switches either sound or music on and off, as `_kind` says, and shows the state as one of two
 * sprites. Start subscribes to the button and the level's events, and OnDestroy takes the same
 * subscriptions back. A click runs Toggle, which flips what IsOn reports, hands the new value to
 * the audio system or, without one, to the stored settings, and then updates the image through
 * ShowState.
 */
#include "game/Audio/SoundToggleButton.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/Reflection.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Audio/GameSounds.h"
#include "game/GameManager/LevelController.h"

namespace game {

namespace {
const char* KeyOf(SoundToggleKind kind) {
    return kind == SoundToggleKind::Sound ? engine::AudioSystem::SoundKey : engine::AudioSystem::MusicKey;
}
}  // namespace

void SoundToggleButton::Reflect(engine::TypeBuilder<SoundToggleButton>& t) {
    t.Base<InterfaceElement>()
        .Field("_kind", &SoundToggleButton::_kind)
        .Field("_image", &SoundToggleButton::_image)
        .Field("_on", &SoundToggleButton::_on)
        .Field("_off", &SoundToggleButton::_off)
        .Field("_button", &SoundToggleButton::_button);
}

void SoundToggleButton::Start() {
    InterfaceElement::Start();
    if (engine::Button* button = _button.Get()) button->OnClick.Subscribe(this, &SoundToggleButton::Toggle);
    if (LevelController* level = Level()) {
        level->PauseOn.Subscribe(this, &SoundToggleButton::OnPauseOn);
        level->PauseOff.Subscribe(this, &SoundToggleButton::OnPauseOff);
        level->LevelStarted.Subscribe(this, &SoundToggleButton::OnLevelStarted);
    }
    // Without this the image would keep the sprite it was loaded with until the first Toggle.
    ShowState();
}

// Each Subscribe in Start needs its match here, or an event could still call into a destroyed
// component.
void SoundToggleButton::OnDestroy() {
    InterfaceElement::OnDestroy();
    if (engine::Button* button = _button.Get()) button->OnClick.Unsubscribe(this, &SoundToggleButton::Toggle);
    if (LevelController* level = Level()) {
        level->PauseOn.Unsubscribe(this, &SoundToggleButton::OnPauseOn);
        level->PauseOff.Unsubscribe(this, &SoundToggleButton::OnPauseOff);
        level->LevelStarted.Unsubscribe(this, &SoundToggleButton::OnLevelStarted);
    }
}

void SoundToggleButton::OnPauseOn() {
    EnableAnimator();
    Trigger("Show");
}

// A running audio system is asked first. Without one the stored number decides: a missing key
// counts as 1, so a fresh install starts switched on.
bool SoundToggleButton::IsOn() const {
    if (engine::AudioSystem* audio = engine::AudioSystem::Current())
        return _kind == SoundToggleKind::Sound ? audio->SoundOn() : audio->MusicOn();
    return engine::StoredSettings::Shared().GetInt(KeyOf(_kind), 1) != 0;
}

void SoundToggleButton::Toggle() {
    const bool on = !IsOn();
    if (engine::AudioSystem* audio = engine::AudioSystem::Current()) {
        if (_kind == SoundToggleKind::Sound)
            audio->SetSoundOn(on);
        else
            audio->SetMusicOn(on);
    } else {
        // Uses the same key that IsOn reads, so the ShowState call below already sees the new
        // value.
        engine::StoredSettings::Shared().SetInt(KeyOf(_kind), on ? 1 : 0);
    }
    ShowState();
    // Heard only when sound is (now) on: turning sound on answers with the click it allows.
    GameSounds::Play("ButtonClick");
}

void SoundToggleButton::ShowState() {
    engine::Image* image = _image.Get();
    if (!image) return;
    const engine::Asset<engine::Sprite>& sprite = IsOn() ? _on : _off;
    // With no sprite set for this state, the image keeps the one it has.
    if (sprite) image->SetSprite(sprite);
}

}  // namespace game
