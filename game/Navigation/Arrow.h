#pragma once
#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class LevelController;

/// The edge arrow: while the level's current objective is off the screen, an arrow at the screen's
/// edge points toward it. Set up on a screen canvas; the level sequence chooses the target.
/// Its dressing is optional: `_body` (the badge around the image) shows and hides with the image, and
/// `_icon` stays upright while the arrow turns, showing what the target is (the cage, the boss or a
/// button to press).
class Arrow : public engine::Component {
public:
    static Arrow* Instance() { return _instance.Get(); }

    void SetTarget(engine::Transform* target);
    engine::Transform* Target() const { return _target.Get(); }
    /// Whether the arrow is showing (the target is off the screen and the arrow is active).
    bool Showing() const;

    static void Reflect(engine::TypeBuilder<Arrow>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelStarted();
    void OnLevelEnded();
    engine::Routine CorActivate();
    engine::Routine CorFollow();
    /// Places the arrow for the target's screen position once.
    void Follow();
    void SetShowing(bool showing);
    void ShowTargetKind();

    static inline engine::Ref<Arrow> _instance;
    float _awakeDelay = 0.5f;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _body;
    engine::Ref<engine::Image> _icon;
    engine::Asset<engine::Sprite> _prisonSprite;
    engine::Asset<engine::Sprite> _bossSprite;
    engine::Asset<engine::Sprite> _buttonSprite;
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<LevelController> _levelController;
    engine::Vector3 minPosition{0};
    engine::Vector3 maxPosition{0};
};

}  // namespace game
