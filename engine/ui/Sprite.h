#pragma once
// A picture an image can show, made of a vector shape (no bitmap art): content asset "Sprite".
// Swapping an image's sprite swaps its shape, icon and tint at once (pressed looks, state looks).
#include "engine/content/Asset.h"
#include "engine/core/Math.h"
#include "engine/ui/IconShape.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring, Icon };

struct Sprite {
    ImageShape shape = ImageShape::RoundedRectangle;
    float cornerRadius = 24;      // canvas units (rounded rectangles)
    float ringThickness = 12;     // canvas units (rings)
    Asset<IconShape> icon;        // icons
    Color tint = Color::White();  // multiplied with the image's colour
    static void Reflect(TypeBuilder<Sprite>& t);
};

}  // namespace engine
