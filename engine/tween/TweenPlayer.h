#pragma once
// A tween described in content and started with its object: what to animate, to which value, how
// long, with which ease, loops, delay, relative mode and time (game or real). The showcase and
// simple decorations (pulsing badges, bobbing icons) use it without a script.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class TweenKind { Move, LocalMove, AnchorPos, Scale, Rotate, LocalRotate, Fade, Tint, Fill, Float };

class TweenPlayer final : public Component {
public:
    static void Reflect(TypeBuilder<TweenPlayer>& t);
    /// Starts (or restarts) the tween.
    void Play();
    const Tween& Current() const { return _tween; }
    /// The value a Float tween drives.
    float Value() const { return _value; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    TweenKind _kind = TweenKind::Scale;
    Vector4 _to{1, 1, 1, 1};  // a position, scale, Euler angles, an alpha (x), a colour or a fill (x)
    float _duration = 1;
    Ease _ease = Ease::Unset;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    float _delay = 0;
    bool _relative = false;
    bool _ignoreTimeScale = false;
    bool _playOnStart = true;
    float _value = 0;
    Tween _tween;
};

}  // namespace engine
