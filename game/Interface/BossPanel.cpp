/*
 * Paints the boss strip once, at the start. Start takes the level number from the level manager
 * and hands it with the boss to Paint, which folds the level into its cycle and sets the marks,
 * icon and ticks. Without a level manager the strip keeps its scene look.
 */
#include "game/Interface/BossPanel.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "game/GameManager/BossIdentifier.h"
#include "game/GameManager/LevelManager.h"

namespace game {

void BossPanel::Reflect(engine::TypeBuilder<BossPanel>& t) {
    t.Field("_levelImages", &BossPanel::_levelImages)
        .Field("_completedTicks", &BossPanel::_completedTicks)
        .Field("_bossIconImage", &BossPanel::_bossIconImage)
        .Field("_bossSprites", &BossPanel::_bossSprites)
        .Field("_bossCurrentSprite", &BossPanel::_bossCurrentSprite)
        .Field("_completedSprite", &BossPanel::_completedSprite)
        .Field("_notCompletedSprite", &BossPanel::_notCompletedSprite)
        .Field("_currentSprite", &BossPanel::_currentSprite)
        .Validate([](const BossPanel& p, std::vector<std::string>& faults) {
            if (p._levelImages.size() != kCycle)
                faults.push_back("_levelImages must list the " + std::to_string(kCycle) + " marks of a boss cycle");
        });
}

void BossPanel::Start() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) return;
    auto identifiers = engine::Runtime::Get().FindObjectsOfType<BossIdentifier>();
    // A boss identifier present in the scene takes precedence over the manager's next boss.
    const BossType boss = identifiers.empty() ? manager->NextBoss() : identifiers.front()->BossType();
    Paint(manager->CurrentLevel(), boss);
}

void BossPanel::Paint(int levelNumber, BossType boss) {
    if (_bossIconImage && _bossSprites.ContainsKey(boss)) _bossIconImage->SetSprite(_bossSprites[boss]);
    // The second addition and remainder keep p in 0 to 4 even for a negative level, as the C++
    // remainder takes the sign of the dividend. A remainder of 0 is the boss level, mark 5: level
    // 7 gives p = 2 and c = 2, level 10 gives p = 0 and c = 5.
    const int p = ((levelNumber % kCycle) + kCycle) % kCycle;
    const int c = p == 0 ? kCycle : p;
    auto set = [this](int mark, const engine::Asset<engine::Sprite>& sprite) {
        // Marks count from 1, the list from 0.
        const size_t i = static_cast<size_t>(mark - 1);
        if (i < _levelImages.size() && _levelImages[i]) _levelImages[i]->SetSprite(sprite);
    };
    for (int mark = 1; mark < c; ++mark)
        set(mark, _completedSprite);
    // The fifth mark is the boss's own: it keeps its scene look unless the boss level is this one.
    if (c < kCycle) set(c, _currentSprite);
    for (int mark = c + 1; mark < kCycle; ++mark)
        set(mark, _notCompletedSprite);
    if (p == 0) set(kCycle, _bossCurrentSprite);
    // Tick i lies over mark i + 1, so with c = 3 ticks 0 and 1 are on and the rest are off.
    for (size_t i = 0; i < _completedTicks.size(); ++i)
        if (engine::GameObject* tick = _completedTicks[i].Get()) tick->SetActive(static_cast<int>(i) + 1 < c);
}

}  // namespace game
