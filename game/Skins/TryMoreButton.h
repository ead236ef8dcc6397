#pragma once
// The case screen's offer once its keys are spent: a rewarded advertisement for another three cases.
#include "game/Interface/InterfaceElement.h"

namespace game {

class TryMoreButton : public InterfaceElement {
public:
    void Show();
    void Hide();
    /// Its button's action: asks for the advertisement.
    void ShowReward();
    bool IsShown() const;

    static void Reflect(engine::TypeBuilder<TryMoreButton>& t);
};

}  // namespace game
