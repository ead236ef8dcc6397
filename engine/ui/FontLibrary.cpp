// Finds the interface fonts (RAGLINE_FONT_DIR, the build's copy, then the system folder), opens one per
// size, weight and outline and closes all at exit; measures lines (an estimate without fonts) and breaks
// text into lines by greedy word wrap, a word too long for the width getting a line of its own.
#include "engine/ui/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

#ifndef RAGLINE_FONT_DIR
#define RAGLINE_FONT_DIR ""
#endif

namespace engine {
namespace {
// Kept apart from g_ttfReady so a failed start is tried and logged once, not on every text.
bool g_ttfTried = false;
bool g_ttfReady = false;
// Open fonts, closed at exit so nothing of the font engine outlives the program's statics.
struct FontCache {
    // The outline is part of the key because it is set on the handle itself, so sharing one would
    // change other texts.
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;
    ~FontCache() {
        // Fonts close before TTF_Quit, while the library that owns their memory is still running.
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
        if (g_ttfReady && TTF_WasInit()) TTF_Quit();
    }
};
FontCache g_cache;
auto& g_fonts = g_cache.fonts;

bool EnsureTtf() {
    if (!g_ttfTried) {
        g_ttfTried = true;
        g_ttfReady = TTF_WasInit() || TTF_Init() == 0;
        if (!g_ttfReady) Log::Warning("Text rendering is off: {0}", TTF_GetError());
    }
    return g_ttfReady;
}

std::string FindFont(const char* file) {
    namespace fs = std::filesystem;
    // The first directory holding the file wins: environment variable, build setting, working
    // directory, then the system's fonts.
    std::vector<fs::path> dirs;
    if (const char* env = std::getenv("RAGLINE_FONT_DIR"); env && *env) dirs.emplace_back(env);
    if (*RAGLINE_FONT_DIR) dirs.emplace_back(RAGLINE_FONT_DIR);
    dirs.emplace_back("fonts");
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    for (const auto& d : dirs) {
        // The error code keeps an unreadable directory from throwing; the search moves on to the
        // next.
        std::error_code ec;
        if (fs::exists(d / file, ec)) return (d / file).string();
    }
    return "";
}
}  // namespace

// Each search runs once per process, and a missing bold file falls back to the regular one.
std::string FontLibrary::FontPath(bool bold) {
    static const std::string regular = FindFont("DejaVuSans.ttf");
    static const std::string boldPath = FindFont("DejaVuSans-Bold.ttf");
    return bold && !boldPath.empty() ? boldPath : regular;
}

void* FontLibrary::Font(int pixelSize, bool bold, int outline) {
    if (pixelSize < 1 || !EnsureTtf()) return nullptr;
    auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = g_fonts.find(key); it != g_fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    const std::string path = FontPath(bold);
    if (!path.empty()) f = TTF_OpenFont(path.c_str(), pixelSize);
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    if (!f && g_fonts.empty()) Log::Warning("No interface font found (DejaVuSans.ttf); texts are estimated");
    // Failures are cached as null too, so a missing font costs one attempt per key and the warning
    // isn't repeated.
    g_fonts[key] = f;
    return f;
}

float FontLibrary::Measure(const std::string& line, int pixelSize, bool bold) {
    if (line.empty()) return 0;
    if (auto* f = static_cast<TTF_Font*>(Font(pixelSize, bold))) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    // No font: an average glyph is a little over half the size wide.
    size_t glyphs = 0;
    // Skips UTF-8 continuation bytes, so a two-byte letter counts once. Ten glyphs at size 20 give
    // 116 pixels, or 124 in bold.
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++glyphs;
    return static_cast<float>(glyphs) * pixelSize * (bold ? 0.62f : 0.58f);
}

TextLayoutResult FontLibrary::Layout(const std::string& text, int pixelSize, bool bold, float wrapWidth,
                                     float lineSpacing) {
    TextLayoutResult out;
    float lineHeight = pixelSize * 1.17f;
    if (auto* f = static_cast<TTF_Font*>(Font(pixelSize, bold)))
        lineHeight = static_cast<float>(TTF_FontLineSkip(f));
    out.lineHeight = lineHeight * (lineSpacing > 0 ? lineSpacing : 1);
    size_t start = 0;
    // The <= lets empty text give one empty line, and "a\n" give two.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (wrapWidth <= 0) {
            out.lines.push_back({para, Measure(para, pixelSize, bold)});
        } else {
            // Greedy word wrap; a word longer than the width gets a line of its own.
            std::string line;
            size_t i = 0;
            bool any = false;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                const std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // An empty line takes any word, however wide, so each word is placed and no blank
                // line precedes a long one.
                if (!line.empty() && Measure(candidate, pixelSize, bold) > wrapWidth) {
                    out.lines.push_back({line, Measure(line, pixelSize, bold)});
                    line = word;
                } else {
                    line = candidate;
                }
                any = true;
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            if (any) out.lines.push_back({line, Measure(line, pixelSize, bold)});
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (const auto& l : out.lines)
        out.width = std::max(out.width, l.width);
    return out;
}

}  // namespace engine
