#pragma once
#include <cstdint>

namespace game::Quests {

/// The look of one quest card.
enum class QuestPanelState : int32_t {
    InProcess = 0,
    NeedEarn = 1,
    Completed = 2,
};

}  // namespace game::Quests
