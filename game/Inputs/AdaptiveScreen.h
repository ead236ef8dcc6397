#pragma once
// Publishes the interface canvas, whose scale factor the slide-in motions read so their offsets look
// the same on every screen size.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class AdaptiveScreen : public engine::Component {
public:
    static AdaptiveScreen* Instance() { return _instance.Get(); }
    engine::Canvas* Canvas() const { return _canvas.Get(); }
    /// The canvas's scale factor (1 without a canvas or a screen).
    static float ScaleFactor() {
        AdaptiveScreen* s = Instance();
        return s && s->_canvas ? s->_canvas->ScaleFactor() : 1.0f;
    }

    static void Reflect(engine::TypeBuilder<AdaptiveScreen>& t);

protected:
    void Awake() override { _instance.Reset(this); }
    void OnDestroy() override {
        if (_instance.Get() == this) _instance.Reset();
    }

private:
    static inline engine::Ref<AdaptiveScreen> _instance;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace game
