#pragma once
// Eases an icon into its place from an offset, a turn and a size, fading it in.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ShowIconTween : public engine::Component {
public:
    void Show();
    static void Reflect(engine::TypeBuilder<ShowIconTween>& t);

private:
    engine::Vector3 _biasScale{0.3f};
    engine::Vector3 _biasRotation{0, 0, -40};
    engine::Vector3 _bias{0, -60, 0};
    float _duration = 0.45f;
    engine::Ease _ease = engine::Ease::InSine;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Vector3 _targetPoistion{0};
    engine::Vector3 _targetRotation{0};
    engine::Vector3 _targetSacle{1};
};

}  // namespace game
