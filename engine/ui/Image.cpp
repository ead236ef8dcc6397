// The image's content fields, the sprite tint applied to its colour, the fill amount kept within 0 to 1,
// and pointer hits that follow the round shapes: a circle or ring is hit only inside its radius.
#include "engine/ui/Image.h"

#include "engine/content/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Registers the sprite and image fields and answers two questions about an image: its final colour
// and whether a point hits it. Both let an assigned sprite take part, through its tint for the
// colour and through Shape for the hit test. Hits are decided by the rectangle first and then, for
// round shapes, by distance from the centre.
void Sprite::Reflect(TypeBuilder<Sprite>& t) {
    t.Field("shape", &Sprite::shape)
        .Field("cornerRadius", &Sprite::cornerRadius)
        .Field("ringThickness", &Sprite::ringThickness)
        .Field("icon", &Sprite::icon)
        .Field("tint", &Sprite::tint);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::_sprite)
        .Field("shape", &Image::_shape)
        .Field("cornerRadius", &Image::_cornerRadius)
        .Field("ringThickness", &Image::_ringThickness)
        .Field("icon", &Image::_icon)
        .Field("imageType", &Image::_type)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillClockwise", &Image::_fillClockwise)
        .Field("useGradient", &Image::_useGradient)
        .Field("gradientColor", &Image::_gradientColor)
        .Field("shadow", &Image::_shadow)
        .Field("shadowColor", &Image::_shadowColor)
        .Field("shadowOffset", &Image::_shadowOffset)
        .Field("shadowSoftness", &Image::_shadowSoftness);
}

void Image::SetFillAmount(float amount) {
    _fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
}

Color Image::DrawColor() const {
    // Without a sprite the colour passes through unchanged. With one the channels multiply, alpha
    // included: 0.5 under a tint of 0.5 gives 0.25.
    if (!_sprite) return _color;
    const Color& t = _sprite->tint;
    return {_color.r * t.r, _color.g * t.g, _color.b * t.b, _color.a * t.a};
}

bool Image::HitsLocalPoint(const Vector2& local) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    const UiRect r = rt->Rect();
    if (!r.Contains(local)) return false;
    // The pivot is the origin of local space, so the centre has to be computed; it is (0,0) only
    // for a centred pivot.
    const Vector2 c = r.Center();
    const ImageShape s = Shape();
    if (s == ImageShape::Circle || s == ImageShape::Ring) {
        // The shorter side sets the radius: in a 200 by 100 rectangle it is 50, so a point 60 to
        // the side of the centre misses. A ring's hole still counts as a hit.
        const float radius = std::min(r.width, r.height) * 0.5f;
        if (glm::length(local - c) > radius) return false;
    }
    return true;
}

}  // namespace engine
