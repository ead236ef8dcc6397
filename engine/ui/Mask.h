#pragma once
// Clips the element's children (drawing and pointer hits) to its rectangle.
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Mask final : public Component {
public:
    static void Reflect(TypeBuilder<Mask>& t);
    /// Whether the mask's own image is drawn.
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool v) { _showMaskGraphic = v; }

private:
    bool _showMaskGraphic = true;
};

}  // namespace engine
