/*
 * Declares a level interface element that looks up its CustomButton in Start and makes it resume
 * the level.
 */
#pragma once
// Ends the pause.
#include "game/Interface/InterfaceElement.h"

namespace game {

class CustomButton;

class ResumeButton : public InterfaceElement {
public:
    static void Reflect(engine::TypeBuilder<ResumeButton>& t);

protected:
    void Start() override;

private:
    engine::Ref<CustomButton> _customButton;
};

}  // namespace game
