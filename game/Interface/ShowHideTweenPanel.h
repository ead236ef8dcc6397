#pragma once
// A panel made of parts that slide in and out (UIMoveTween), as a bar of buttons from the edges.
#include <vector>

#include "engine/core/Ref.h"
#include "game/Interface/ShowHidePanel.h"

namespace game {

class UIMoveTween;

class ShowHideTweenPanel : public ShowHidePanel {
public:
    void Show() override;
    void Hide() override;
    static void Reflect(engine::TypeBuilder<ShowHideTweenPanel>& t);

private:
    std::vector<engine::Ref<UIMoveTween>> _moveTweens;
    /// Kept for scene data; the panel does not use it.
    std::vector<engine::Ref<engine::Component>> _rewardPanels;
};

}  // namespace game
