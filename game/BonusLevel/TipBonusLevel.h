#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/Interface/InterfaceElement.h"

namespace game {

class CustomButton;

/// A hint bubble by the bonus button, from the level the progress record schedules for it. A touch
/// anywhere on it puts it away until BonusLevelTipDelay levels later.
class TipBonusLevel : public InterfaceElement, public engine::IPointerDownHandler {
public:
    void Show();
    void Hide();
    bool IsHidden() const { return _isHidden; }

    void OnPointerDown(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<TipBonusLevel>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// The start screen goes when the level starts, and the offer with it.
    void OnLevelStarted();
    engine::Ref<CustomButton> _bonusLevelButton;
    /// The shop's scroll selector, held still while the tip is up (may be empty).
    engine::Ref<engine::Component> _scrollRectSelecter;
    bool _isHidden = true;
};

}  // namespace game
