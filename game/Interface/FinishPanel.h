#pragma once
// The finish screen's frame: the dimmed background, the light rays and the title banner, which
// shows the lose picture when the level is failed.
#include "engine/content/Asset.h"
#include "engine/ui/Sprite.h"
#include "game/Interface/InterfaceElement.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class FinishPanel : public InterfaceElement {
public:
    void OnLevelWin() override;
    void OnLevelFeild() override;
    static void Reflect(engine::TypeBuilder<FinishPanel>& t);

private:
    void Open();
    engine::Asset<engine::Sprite> _loseTextSprite;
    engine::Ref<engine::Image> _finishImage;
    engine::Ref<engine::GameObject> _rays;
    engine::Ref<engine::Animator> _background;
};

}  // namespace game
