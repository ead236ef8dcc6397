/*
 * Translates placements to and from their service names with one table, by index one way and by
 * search the other.
 */
#include "game/SDKIntegration/AdRewardType.h"

#include <array>

namespace game {

namespace {
// The position is the enum value: "open_case" is at index 24, as AdRewardType::open_case is 24. A
// name inserted in the middle would shift those after it.
constexpr std::array<const char*, 28> kNames = {
    "revive",
    "multiply",
    "skin",
    "skin_1",
    "skin_2",
    "skin_3",
    "coins_1",
    "coins_2",
    "coins_3",
    "bonus_level",
    "upgrade_attack",
    "upgrade_def",
    "upgrade_speed",
    "upgrade_spawn",
    "upgrade_hp",
    "upgrade_income",
    "other",
    "win_screen_coinsx2",
    "lab_upgrade",
    "win_screen_getSkin",
    "daily_claimx3",
    "daily_restore",
    "daily",
    "milestone",
    "open_case",
    "more_money_finish",
    "more_cards_menu",
    "more_cards_finish",
};
}  // namespace

const char* AdRewardTypeName(AdRewardType type) {
    // A negative value turns into a very large size_t, so the one upper check covers both ends.
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : "";
}

std::optional<AdRewardType> AdRewardTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<AdRewardType>(i);
    return std::nullopt;
}

}  // namespace game
