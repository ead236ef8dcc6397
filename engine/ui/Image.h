#pragma once
// A drawn shape: rectangle, rounded rectangle, circle, ring or content icon, in one colour (or a
// top-to-bottom gradient), optionally with a soft shadow; simple, or filled by an amount
// (horizontal, vertical, radial) for bars and timers.
#include "engine/content/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IconShape.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    static void Reflect(TypeBuilder<Image>& t);

    /// The sprite shown (its shape wins over the image's own shape fields); empty: the image's own.
    const Asset<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(const Asset<Sprite>& sprite) { _sprite = sprite; }

    ImageShape Shape() const { return _sprite ? _sprite->shape : _shape; }
    void SetShape(ImageShape s) { _shape = s; }
    float CornerRadius() const { return _sprite ? _sprite->cornerRadius : _cornerRadius; }
    void SetCornerRadius(float r) { _cornerRadius = r; }
    float RingThickness() const { return _sprite ? _sprite->ringThickness : _ringThickness; }
    void SetRingThickness(float t) { _ringThickness = t; }
    const IconShape* Icon() const { return _sprite && _sprite->icon ? _sprite->icon.Get() : _icon.Get(); }
    void SetIcon(const Asset<IconShape>& icon) { _icon = icon; }
    /// Colour with the sprite's tint applied.
    Color DrawColor() const;

    ImageType Type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    /// 0: left / bottom / bottom (radial, then clockwise right, top, left: 1, 2, 3).
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int o) { _fillOrigin = o; }
    float FillAmount() const { return _fillAmount; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }

    bool UseGradient() const { return _useGradient; }
    const Color& GradientColor() const { return _gradientColor; }
    void SetGradient(bool on, const Color& bottom) {
        _useGradient = on;
        _gradientColor = bottom;
    }
    bool Shadow() const { return _shadow; }
    const Color& ShadowColor() const { return _shadowColor; }
    const Vector2& ShadowOffset() const { return _shadowOffset; }
    float ShadowSoftness() const { return _shadowSoftness; }
    void SetShadow(bool on, const Color& color = {0, 0, 0, 0.25f}, const Vector2& offset = {0, -8},
                   float softness = 16) {
        _shadow = on;
        _shadowColor = color;
        _shadowOffset = offset;
        _shadowSoftness = softness;
    }

    /// Whether a local point is on the drawn part (round shapes and fills count, corners don't).
    bool HitsLocalPoint(const Vector2& local) const;

private:
    Asset<Sprite> _sprite;
    ImageShape _shape = ImageShape::Rectangle;
    float _cornerRadius = 24;
    float _ringThickness = 12;
    Asset<IconShape> _icon;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _useGradient = false;
    Color _gradientColor = Color::White();
    bool _shadow = false;
    Color _shadowColor{0, 0, 0, 0.25f};
    Vector2 _shadowOffset{0, -8};
    float _shadowSoftness = 16;
};

}  // namespace engine
