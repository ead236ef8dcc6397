/*
 * Draws one tile of the daily-bonus ladder from the state, reward and amount given to Set. Set
 * redraws the whole tile on each call, so it can run again on the same tile after a collection.
 * The widgets are optional references, tested before use. Only the day label depends on history:
 * the first Set fixes it for the life of the component.
 */
#include "game/Daily/DailyBonus.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void DailyBonus::Reflect(engine::TypeBuilder<DailyBonus>& t) {
    t.Field("_panelImage", &DailyBonus::_panelImage)
        .Field("_day", &DailyBonus::_day)
        .Field("_bonus", &DailyBonus::_bonus)
        .Field("_fromPoint", &DailyBonus::_fromPoint)
        .Field("_checkmark", &DailyBonus::_checkmark)
        .Field("_glow", &DailyBonus::_glow)
        .Field("_currentSprite", &DailyBonus::_currentSprite)
        .Field("_collectedSprite", &DailyBonus::_collectedSprite)
        .Field("_nextSprite", &DailyBonus::_nextSprite)
        .Field("_dayName", &DailyBonus::_dayName)
        .Field("_moneyImageIcon", &DailyBonus::_moneyImageIcon)
        .Field("_keyImageIcon", &DailyBonus::_keyImageIcon)
        .Field("_moneyImage", &DailyBonus::_moneyImage)
        .Field("_keyImage", &DailyBonus::_keyImage)
        .Field("_blisterImage", &DailyBonus::_blisterImage)
        .Field("_skinImage", &DailyBonus::_skinImage);
}

// Falls back to the tile's own transform, so DailyBonusPanel always has a starting place for the
// reward when the tile exists.
engine::Transform* DailyBonus::FromPoint() const {
    return _fromPoint ? _fromPoint.Get() : transform();
}

std::string DailyBonus::DayLabel() const {
    return _day ? _day->GetText() : std::string();
}

std::string DailyBonus::AmountText() const {
    return _bonus ? _bonus->GetText() : std::string();
}

// Covers the reward pictures only; the checkmark and the glow are not in this list, so Set has to
// switch both of them itself.
void DailyBonus::DeactivateAllImages() {
    for (auto* image :
         {&_moneyImageIcon, &_keyImageIcon, &_moneyImage, &_keyImage, &_blisterImage, &_skinImage})
        if (*image) (*image)->SetActive(false);
}

void DailyBonus::Set(DailyBonusPanelState state, const DailyReward& reward, int value, bool today) {
    _state = state;
    if (_panelImage) {
        const auto& sprite = state == DailyBonusPanelState::Next        ? _nextSprite
                             : state == DailyBonusPanelState::Collected ? _collectedSprite
                                                                        : _currentSprite;
        // A state without a sprite leaves the background as it was.
        if (sprite) _panelImage->SetSprite(sprite);
    }
    // Everything goes off first, so the branches below only turn on what they need and nothing
    // remains from an earlier state or reward.
    DeactivateAllImages();
    // A skin is a single item, so its tile reads 1 whatever amount was drawn for that day.
    const bool whole = reward.RewardType == RewardType::Skin;
    if (_bonus) _bonus->SetText(std::to_string(whole ? 1 : value));
    auto show = [](engine::Ref<engine::GameObject>& o) {
        if (o) o->SetActive(true);
    };
    // A collected tile keeps at most the small money or key icon beside its checkmark; packs and
    // skins show no picture at all.
    if (state == DailyBonusPanelState::Collected) {
        if (reward.RewardType == RewardType::Money) show(_moneyImageIcon);
        if (reward.RewardType == RewardType::Keys) show(_keyImageIcon);
        show(_checkmark);
    } else {
        if (_checkmark) _checkmark->SetActive(false);
        switch (reward.RewardType) {
            case RewardType::Money:
                show(_moneyImageIcon), show(_moneyImage);
                break;
            case RewardType::Packs:
                show(_blisterImage);
                break;
            case RewardType::Keys:
                show(_keyImageIcon), show(_keyImage);
                break;
            case RewardType::Skin:
                show(_skinImage);
                break;
        }
    }
    if (_glow) _glow->SetActive(state == DailyBonusPanelState::Current);
    // Packs and skins have no small icon next to the number, so the text moves to x 0 and keeps
    // only its height.
    if ((reward.RewardType == RewardType::Packs || reward.RewardType == RewardType::Skin) && _bonus) {
        const engine::Vector3 p = _bonus->transform()->LocalPosition();
        _bonus->transform()->SetLocalPosition(engine::Vector3(0, p.y, 0));
    }
    // Only the first call listens to the today argument. After a collection the panel sets the
    // following tile as Current with today true, yet that tile keeps its own day name because it
    // was first drawn as a later day.
    if (!_isInited) {
        _isInited = true;
        _isToday = today;
        if (_day) _day->SetText(today ? "TODAY" : _dayName);
    } else if (_day) {
        // The tile that was today's when the panel opened keeps "TODAY" after it is collected.
        _day->SetText(_isToday ? "TODAY" : _dayName);
    }
}

}  // namespace game
