#pragma once
// A text label: string, size, colour, alignment in its rectangle, word wrapping and an outline.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    static void Reflect(TypeBuilder<Text>& t);

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text) { _text = text; }
    /// Size in canvas units (the height of a line is about 1.2 times it).
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size > 1 ? size : 1; }
    bool Bold() const { return _bold; }
    void SetBold(bool v) { _bold = v; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    /// Wraps lines at the rectangle's width (else lines overflow it).
    bool Wrap() const { return _wrap; }
    void SetWrap(bool v) { _wrap = v; }
    float LineSpacing() const { return _lineSpacing; }
    bool Outline() const { return _outline; }
    const Color& OutlineColor() const { return _outlineColor; }
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutline(bool on, const Color& color = Color::Black(), float width = 3) {
        _outline = on;
        _outlineColor = color;
        _outlineWidth = width;
    }

    /// Width of the longest line without wrapping, in canvas units.
    float PreferredWidth() const;
    /// Height of the laid-out text at the current width, in canvas units.
    float PreferredHeight() const;

private:
    std::string _text;
    int _fontSize = 40;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
    float _lineSpacing = 1;
    bool _outline = false;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 3;
};

}  // namespace engine
