#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class Confetti;
class LevelController;

/// The captive: when the level is won she celebrates (animator trigger "Finish"), her face changes
/// and the confetti goes off.
class FinishGirl : public engine::Component {
public:
    /// Where the camera goes at the end.
    engine::Transform* CameraTransform() const { return _cameraTransform.Get(); }

    static void Reflect(engine::TypeBuilder<FinishGirl>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelWin();

    engine::Ref<Confetti> _confetti;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::MeshRenderer> _face;
    engine::Material _unnlockFace;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<LevelController> _level;
};

}  // namespace game
