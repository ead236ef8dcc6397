#pragma once
// The daily-bonus panel: the five days of the ladder, today's glowing, and the collect button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DailyBonus;
class ShowHidePanel;

class DailyBonusPanel : public engine::Component {
public:
    static DailyBonusPanel* Instance() { return _instance.Get(); }

    void Show();
    void UpdateData();
    /// The collect button: pays today's reward once per opening.
    void OnCollectBonus();
    void HidePanel();
    bool IsCollected() const { return _isCollected; }
    ShowHidePanel* Panel() const { return _showHidePanel.Get(); }
    const std::vector<engine::Ref<DailyBonus>>& Tiles() const { return _dailyBonuses; }
    /// The collect button (bots and tests tap it).
    engine::Component* CollectButton() const { return _collectButton.Get(); }

    static void Reflect(engine::TypeBuilder<DailyBonusPanel>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CorHide();

    engine::Ref<ShowHidePanel> _showHidePanel;
    std::vector<engine::Ref<DailyBonus>> _dailyBonuses;
    engine::Ref<DailyBonus> _currentDailyBonus;
    engine::Ref<engine::Component> _collectButton;
    bool _isCollected = false;
    static inline engine::Ref<DailyBonusPanel> _instance;
};

}  // namespace game
