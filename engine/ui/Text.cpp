// The text label's content fields, and its preferred size for layout groups: laid out unwrapped for the
// width, and wrapped to its own rectangle's width for the height when wrapping is on.
#include "engine/ui/Text.h"

#include "engine/content/Reflection.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("bold", &Text::_bold)
        .Field("alignment", &Text::_alignment)
        .Field("wrap", &Text::_wrap)
        .Field("lineSpacing", &Text::_lineSpacing)
        .Field("outline", &Text::_outline)
        .Field("outlineColor", &Text::_outlineColor)
        .Field("outlineWidth", &Text::_outlineWidth);
}

float Text::PreferredWidth() const {
    return FontLibrary::Layout(_text, _fontSize, _bold, 0, _lineSpacing).width;
}

float Text::PreferredHeight() const {
    // A wrap width of 0 means unlimited, used when wrapping is off or the element has no
    // rectangle.
    float wrap = 0;
    if (_wrap)
        if (auto* rt = rectTransform()) wrap = rt->Rect().width;
    return FontLibrary::Layout(_text, _fontSize, _bold, wrap, _lineSpacing).Height();
}

}  // namespace engine
