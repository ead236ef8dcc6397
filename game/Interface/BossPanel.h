#pragma once
// The boss strip of the level screen: five marks for the cycle of five levels (the fifth the boss)
// and the icon of the boss that waits at its end. `_completedTicks` (optional, one per mark) are
// switched on over the marks of the levels already done.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/GameManager/BossType.h"
#include "game/Save/SerializableDictionary.h"

namespace engine {
class GameObject;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

using BossSprites = SerializableDictionary<BossType, engine::Asset<engine::Sprite>>;

class BossPanel : public engine::Component {
public:
    static constexpr int kCycle = 5;

    /// Paints the strip for level `levelNumber` and `boss` (the start does it from the level manager).
    void Paint(int levelNumber, BossType boss);
    static void Reflect(engine::TypeBuilder<BossPanel>& t);

protected:
    void Start() override;

private:
    std::vector<engine::Ref<engine::Image>> _levelImages;
    std::vector<engine::Ref<engine::GameObject>> _completedTicks;
    engine::Ref<engine::Image> _bossIconImage;
    BossSprites _bossSprites;
    engine::Asset<engine::Sprite> _bossCurrentSprite;
    engine::Asset<engine::Sprite> _completedSprite;
    engine::Asset<engine::Sprite> _notCompletedSprite;
    engine::Asset<engine::Sprite> _currentSprite;
};

}  // namespace game
