// The screen facts shared by everything that draws: drawable size (never below 1 pixel, 540x960 until
// a window says otherwise), pixel scale, whether GL is live, the main camera and a count of presented frames.
#include "engine/render/RenderContext.h"

#include "engine/render/Camera.h"

namespace engine {
namespace {
int gWidth = 540, gHeight = 960;
float gPixelScale = 1.0f;
bool gGlReady = false;
long long gPresented = 0;
}  // namespace

int RenderContext::ScreenWidth() {
    return gWidth;
}
int RenderContext::ScreenHeight() {
    return gHeight;
}
void RenderContext::SetScreenSize(int width, int height) {
    // Zero or negative sizes are stored as 1, so a width / height ratio stays finite.
    gWidth = width > 0 ? width : 1;
    gHeight = height > 0 ? height : 1;
}
float RenderContext::PixelScale() {
    return gPixelScale;
}
void RenderContext::SetPixelScale(float scale) {
    gPixelScale = scale > 0 ? scale : 1.0f;
}
bool RenderContext::GlReady() {
    return gGlReady;
}
void RenderContext::SetGlReady(bool ready) {
    gGlReady = ready;
}
Camera* RenderContext::MainCamera() {
    return Camera::Main();
}
long long RenderContext::PresentedFrames() {
    return gPresented;
}
void RenderContext::NotePresented() {
    ++gPresented;
}

}  // namespace engine
