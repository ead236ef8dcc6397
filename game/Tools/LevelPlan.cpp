/*
 * Works out which scene and next boss the level manager would choose for a range of level numbers,
 * without playing them. It instantiates the manager's template under an inactive object, gives it
 * the library's scene count and queries it level by level. One manager serves the whole range.
 * Failures return an empty plan and fill `error`.
 */
#include "game/Tools/LevelPlan.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager/LevelManager.h"

namespace game {

std::vector<PlannedLevel> PlanLevels(engine::ContentLibrary& library, int from, int to, std::string& error) {
    std::vector<PlannedLevel> plan;
    engine::Runtime runtime;  // no subsystems, and the copy never wakes: nothing is loaded or stored
    runtime.CreateScene("LevelPlan");
    engine::Prefab prefab = library.LoadPrefab(LevelManager::PlanTemplate);
    if (!prefab) {
        error = std::string("can't load the level manager's template \"") + LevelManager::PlanTemplate + "\"";
        return plan;
    }
    engine::GameObject* holder = engine::GameObject::Create("Dormant");
    // Switched off before the template is instantiated beneath it, so the copy starts out inactive
    // and its components don't wake.
    holder->SetActive(false);
    engine::GameObject* root = engine::Instantiate(prefab, holder->transform());
    // Passing true includes inactive objects in the search; everything under the holder is
    // inactive.
    LevelManager* manager = root ? root->GetComponentInChildren<LevelManager>(true) : nullptr;
    if (!manager || !manager->Settings()) {
        error = std::string("\"") + LevelManager::PlanTemplate + "\" has no LevelManager with game settings";
        return plan;
    }
    const auto& scenes = library.Scenes();
    manager->SetSceneCount(static_cast<int>(scenes.size()));
    // Both ends are included: 3 to 5 gives three entries. When `from` is above `to` the plan is
    // empty and `error` stays untouched.
    for (int n = from; n <= to; ++n) {
        manager->StartTestLaunch(n);
        const int index = manager->SelectLevel(n);
        PlannedLevel entry;
        entry.level = n;
        entry.index = index;
        // With 40 scenes, indices 0 to 39 are looked up; -1 or 40 gets the placeholders, so the
        // level still has its row.
        if (index >= 0 && index < static_cast<int>(scenes.size())) {
            entry.kind = scenes[static_cast<size_t>(index)].kind;
            entry.name = scenes[static_cast<size_t>(index)].name;
        } else {
            entry.kind = "?";
            entry.name = "(outside the build)";
        }
        // Read after SelectLevel, so the prediction belongs to the level just selected.
        entry.nextBoss = BossTypeName(manager->NextBoss());
        plan.push_back(entry);
    }
    return plan;
}

}  // namespace game
