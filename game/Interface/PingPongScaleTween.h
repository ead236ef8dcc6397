#pragma once
// Pulses an element's size between two limits while it is on (the "tap to play" call, badges).
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "game/Frame/MinMaxValue.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class PingPongScaleTween : public engine::Component {
public:
    void Play();
    static void Reflect(engine::TypeBuilder<PingPongScaleTween>& t);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _duration = 0.6f;
    MinMaxFloatValue _scaleLimits{0.95f, 1.05f};
    engine::Ease _ease = engine::Ease::InOutSine;
    bool _started = false;
};

}  // namespace game
