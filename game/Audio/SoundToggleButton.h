#pragma once
// The sound and music toggles beside the vibration toggle: each shows its "on" or "off" picture and
// flips the player's stored choice when pressed (the choice the audio system plays by, kept across
// runs). Like the vibration toggle they are shown before the first tap and while paused.
#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "game/Interface/InterfaceElement.h"

namespace engine {
template <class T>
class TypeBuilder;
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace game {

enum class SoundToggleKind { Sound = 0, Music = 1 };

class SoundToggleButton : public InterfaceElement {
public:
    static void Reflect(engine::TypeBuilder<SoundToggleButton>& t);

    /// The button's action ("Toggle"): flips the choice, stores it, updates the picture and clicks.
    void Toggle();
    /// The current choice (the audio system's, or the stored one when no audio system runs).
    bool IsOn() const;
    SoundToggleKind Kind() const { return _kind; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowState();
    void OnPauseOn();
    void OnPauseOff() { Trigger("Hide"); }
    void OnLevelStarted() { Trigger("Hide"); }

    SoundToggleKind _kind = SoundToggleKind::Sound;
    engine::Ref<engine::Image> _image;
    engine::Asset<engine::Sprite> _on;
    engine::Asset<engine::Sprite> _off;
    /// A plain button whose click flips the choice (the game's buttons call "Toggle" instead).
    engine::Ref<engine::Button> _button;
};

}  // namespace game
