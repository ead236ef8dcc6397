#pragma once
// Pauses the level; steps aside while paused and once the level is over.
#include "game/Interface/InterfaceElement.h"

namespace game {

class CustomButton;

class PauseButton : public InterfaceElement {
public:
    void OnLevelFeild() override { Trigger("Hide"); }
    void OnLevelWin() override { Trigger("Hide"); }
    static void Reflect(engine::TypeBuilder<PauseButton>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPauseOn() { Trigger("Hide"); }
    void OnPauseOff() { Trigger("Show"); }
    engine::Ref<CustomButton> _customButton;
};

}  // namespace game
