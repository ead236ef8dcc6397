#pragma once
#include <cstdint>

namespace game::Quests {

/// The seven quest kinds; stored as their integer values.
enum class QuestType : int32_t {
    SaveGirl = 0,
    FinishLevel = 1,
    KillEnemy = 2,
    KillBoss = 3,
    AttachToWall = 4,
    DestroyShelf = 5,
    EarnMoney = 6,
};

}  // namespace game::Quests
