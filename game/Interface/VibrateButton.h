#pragma once
// The vibration toggle: shown before the first tap and while paused. Its picture follows the game
// setting `Vibrate`; without a settings holder (a level scene run alone) it does nothing.
#include "engine/content/Asset.h"
#include "engine/ui/Sprite.h"
#include "game/Interface/InterfaceElement.h"

namespace engine {
class Image;
}

namespace game {

class CustomButton;

class VibrateButton : public InterfaceElement {
public:
    /// The button's action (bound in the scene): flips the setting and the picture.
    void SetVibration();
    static void Reflect(engine::TypeBuilder<VibrateButton>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdatePicture();
    void OnPauseOn();
    void OnPauseOff() { Trigger("Hide"); }
    void OnLevelStarted() { Trigger("Hide"); }

    engine::Ref<engine::Image> _vibrateImage;
    engine::Asset<engine::Sprite> _vibrate;
    engine::Asset<engine::Sprite> _noVibrate;
    engine::Ref<CustomButton> _customButton;
};

}  // namespace game
