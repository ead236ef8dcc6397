#pragma once
// The pause panel's sound and music switches: each shows its "on" or "off" picture and flips the
// player's stored choice when pressed (the same choice the audio system plays by, kept across runs).
#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace game {

enum class SoundToggleKind { Sound = 0, Music = 1 };

class SoundToggleButton : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SoundToggleButton>& t);

    void Start() override;
    void OnDestroy() override;

    /// The button's action: flips the choice, stores it, updates the picture and plays the click.
    void Toggle();
    /// The current choice (the audio system's, or the stored one when no audio system runs).
    bool IsOn() const;
    SoundToggleKind Kind() const { return _kind; }

private:
    void ShowState();

    SoundToggleKind _kind = SoundToggleKind::Sound;
    engine::Ref<engine::Image> _image;
    engine::Asset<engine::Sprite> _on;
    engine::Asset<engine::Sprite> _off;
    /// The button pressed; its click flips the choice (none: something else calls Toggle).
    engine::Ref<engine::Button> _button;
};

}  // namespace game
