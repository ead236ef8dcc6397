/*
 * Holds the widgets of one tile and the state last applied to them. Set is the one entry that
 * changes the tile, while DayLabel and AmountText read the text back from the widgets and give an
 * empty string when the widget is absent.
 */
#pragma once
// One day's tile of the daily-bonus ladder: its background, picture and amount by state (collected,
// today's, to come) and the day label ("TODAY" on today's tile).
#include <string>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/Daily/DailyRewardsOrder.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

enum class DailyBonusPanelState : int32_t {
    Current = 0,
    Collected = 1,
    Next = 2,
};

class DailyBonus : public engine::Component {
public:
    void Set(DailyBonusPanelState state, const DailyReward& reward, int value, bool today);
    void DeactivateAllImages();
    engine::Transform* FromPoint() const;
    DailyBonusPanelState State() const { return _state; }
    std::string DayLabel() const;
    std::string AmountText() const;

    static void Reflect(engine::TypeBuilder<DailyBonus>& t);

private:
    engine::Ref<engine::Image> _panelImage;
    engine::Ref<engine::Text> _day;
    engine::Ref<engine::Text> _bonus;
    engine::Ref<engine::Transform> _fromPoint;
    engine::Ref<engine::GameObject> _checkmark;
    engine::Ref<engine::GameObject> _glow;
    engine::Asset<engine::Sprite> _currentSprite;
    engine::Asset<engine::Sprite> _collectedSprite;
    engine::Asset<engine::Sprite> _nextSprite;
    // Label text for a tile that was not today's at its first Set.
    std::string _dayName;
    engine::Ref<engine::GameObject> _moneyImageIcon;
    engine::Ref<engine::GameObject> _keyImageIcon;
    engine::Ref<engine::GameObject> _moneyImage;
    engine::Ref<engine::GameObject> _keyImage;
    engine::Ref<engine::GameObject> _blisterImage;
    engine::Ref<engine::GameObject> _skinImage;
    // Becomes true in the first Set and is not cleared again, which freezes _isToday.
    bool _isInited = false;
    bool _isToday = false;
    // Reads as Next until Set is called for the first time.
    DailyBonusPanelState _state = DailyBonusPanelState::Next;
};

}  // namespace game
