#pragma once
// Fonts for interface texts (DejaVu, copied into the build) and the line layout shared by measuring
// and drawing. Works without a window: measuring needs only the font files.
#include <string>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    float width = 0;  // pixels at the laid-out size
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float lineHeight = 0;  // pixels
    float width = 0;       // longest line
    float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

class FontLibrary {
public:
    /// Breaks `text` into lines (at '\n', and at spaces to fit `wrapWidth` when it is above 0).
    static TextLayoutResult Layout(const std::string& text, int pixelSize, bool bold, float wrapWidth,
                                   float lineSpacing = 1);
    /// Width of one line in pixels.
    static float Measure(const std::string& line, int pixelSize, bool bold);
    /// Path of the font file used ("" when none was found; texts then measure by estimate).
    static std::string FontPath(bool bold);
    /// The opaque SDL font handle for a size (drawing code only); null when no font could be loaded.
    static void* Font(int pixelSize, bool bold, int outline = 0);
};

}  // namespace engine
