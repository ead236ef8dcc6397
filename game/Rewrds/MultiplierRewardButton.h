#pragma once
// The finish screen's "x3 FOR FREE" offer: shown after a win while a rewarded advertisement is ready.
// It only asks for the advertisement; the banknote view that asked for it applies the multiplier.
#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class GameSettings;
class LevelController;

class MultiplierRewardButton : public engine::Component {
public:
    void ShowReward();
    void Hide();

    static void Reflect(engine::TypeBuilder<MultiplierRewardButton>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelWin();
    void OnLevelFeild();

    engine::Ref<engine::GameObject> _parent;
    engine::Asset<GameSettings> _gameSettings;
    engine::Ref<engine::Text> _text;
    engine::Ref<LevelController> _level;
};

}  // namespace game
