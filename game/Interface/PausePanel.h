#pragma once
// The pause screen: shown while the level is paused (its resume and home buttons live inside it).
#include "game/Interface/InterfaceElement.h"

namespace game {

class PausePanel : public InterfaceElement {
public:
    static void Reflect(engine::TypeBuilder<PausePanel>& t);
    bool IsShown() const { return _shown; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPauseOn();
    void OnPauseOff();
    bool _shown = false;
};

}  // namespace game
