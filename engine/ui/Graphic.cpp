// The colour and hit flag fields every graphic shares, its root canvas (the outermost one above it, as an
// inner canvas is part of the outer) and the alpha it draws with once the canvas groups above are applied.
#include "engine/ui/Graphic.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    Canvas* found = nullptr;
    for (GameObject* g = gameObject(); g; g = g->ParentObject())
        if (auto* c = g->GetComponent<Canvas>()) found = c;  // the outermost one is the root
    return found;
}

float Graphic::EffectiveAlpha() const {
    // A colour alpha of 0.5 with a group factor of 0.4 gives 0.2.
    return _color.a * CanvasGroup::AlphaFor(gameObject());
}

}  // namespace engine
