// Screen size passed through from the render context, and the safe area: the screen less a simulated
// notch at top and bottom, read once from RAGLINE_NOTCH="top[,bottom]" or set in code, never past the screen.
#include "engine/ui/ScreenMetrics.h"

#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
float g_notchTop = 0, g_notchBottom = 0;
bool g_notchRead = false;

void ReadNotch() {
    if (g_notchRead) return;
    g_notchRead = true;
    if (const char* env = std::getenv("RAGLINE_NOTCH"); env && *env) {
        float top = 0, bottom = 0;
        const int n = std::sscanf(env, "%f,%f", &top, &bottom);
        if (n >= 1 && top >= 0) g_notchTop = top;
        if (n >= 2 && bottom >= 0) g_notchBottom = bottom;
    }
}
}  // namespace

int ScreenMetrics::Width() {
    return RenderContext::ScreenWidth();
}
int ScreenMetrics::Height() {
    return RenderContext::ScreenHeight();
}
void ScreenMetrics::SetSize(int width, int height) {
    if (width > 0 && height > 0) RenderContext::SetScreenSize(width, height);
}
UiRect ScreenMetrics::SafeArea() {
    ReadNotch();
    const float h = static_cast<float>(Height());
    // The top is limited first and the bottom gets what is left: at height 1000, a notch of 700
    // and 500 becomes 700 and 300, with height 0.
    const float top = std::min(g_notchTop, h), bottom = std::min(g_notchBottom, h - top);
    return {0, bottom, static_cast<float>(Width()), h - top - bottom};
}
void ScreenMetrics::SetNotch(float top, float bottom) {
    // Keeps a later ReadNotch from replacing these values.
    g_notchRead = true;
    g_notchTop = top > 0 ? top : 0;
    g_notchBottom = bottom > 0 ? bottom : 0;
}

}  // namespace engine
