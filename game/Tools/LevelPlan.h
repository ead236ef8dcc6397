#pragma once
// `ragline levels [FROM [TO]]`: the build's plan of levels, as a designer checks it: for each level
// number the scene the level manager picks and the boss it predicts for the next boss level.
#include <string>
#include <vector>

namespace engine {
class ContentLibrary;
}

namespace game {

struct PlannedLevel {
    int level = 0;
    int index = 0;
    std::string kind;
    std::string name;
    std::string nextBoss;
};

/// The plan for levels `from`..`to` from the library's level-manager template and build list, without
/// running the game (nothing is stored). Empty, with `error` set, when the template can't be used.
std::vector<PlannedLevel> PlanLevels(engine::ContentLibrary& library, int from, int to, std::string& error);

}  // namespace game
