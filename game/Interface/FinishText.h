#pragma once
// The finish screen's title: "COMPLETED!" or "FAILED!".
#include "game/Interface/InterfaceElement.h"

namespace engine {
class Text;
}

namespace game {

class FinishText : public InterfaceElement {
public:
    static constexpr const char* kWinText = "COMPLETED!";
    static constexpr const char* kLoseText = "FAILED!";

    void OnLevelWin() override;
    void OnLevelFeild() override;
    /// Plays the title out (the case screen takes its place).
    void Hide() { Trigger("Hide"); }
    static void Reflect(engine::TypeBuilder<FinishText>& t);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace game
