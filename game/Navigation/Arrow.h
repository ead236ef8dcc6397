#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class LevelController;

/// The edge arrow: while the level's current objective is off the screen, an arrow at the screen's
/// edge points toward it. Set up on a screen canvas; the level sequence chooses the target.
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

    static inline engine::Ref<Arrow> _instance;
    float _awakeDelay = 0.5f;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<LevelController> _levelController;
    engine::Vector3 minPosition{0};
    engine::Vector3 maxPosition{0};
};

}  // namespace game
