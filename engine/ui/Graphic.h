#pragma once
// Base of everything an interface draws (images, texts): a colour and whether it takes pointer hits.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& t);

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    /// Whether pointer raycasts can hit it (a transparent full-screen image still can).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    RectTransform* rectTransform() const;
    /// The root canvas it is drawn on (null when not under a canvas).
    Canvas* GetCanvas() const;
    /// Colour alpha times the canvas groups above it.
    float EffectiveAlpha() const;

protected:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
