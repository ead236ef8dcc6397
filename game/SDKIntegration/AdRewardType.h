#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// Placement of a rewarded advertisement; the advertising service reports it back by name, so names
/// and values are fixed.
enum class AdRewardType : int32_t {
    revive = 0,
    multiply = 1,
    skin = 2,
    skin_1 = 3,
    skin_2 = 4,
    skin_3 = 5,
    coins_1 = 6,
    coins_2 = 7,
    coins_3 = 8,
    bonus_level = 9,
    upgrade_attack = 10,
    upgrade_def = 11,
    upgrade_speed = 12,
    upgrade_spawn = 13,
    upgrade_hp = 14,
    upgrade_income = 15,
    other = 16,
    win_screen_coinsx2 = 17,
    lab_upgrade = 18,
    win_screen_getSkin = 19,
    daily_claimx3 = 20,
    daily_restore = 21,
    daily = 22,
    milestone = 23,
    open_case = 24,
    more_money_finish = 25,
    more_cards_menu = 26,
    more_cards_finish = 27,
};

/// The placement's name as the advertising service reports it ("bonus_level").
const char* AdRewardTypeName(AdRewardType type);
/// The placement of a name; none for a name the game does not know.
std::optional<AdRewardType> AdRewardTypeFromName(std::string_view name);

}  // namespace game
