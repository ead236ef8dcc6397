#pragma once
// What code drawing on top of the 3D pass (the interface toolkit, the overlay) needs to know about the
// screen and the GL context, without pulling GL or SDL into its headers.
//
// Screen coordinates across the engine are pixels of the drawable with the origin at the bottom-left
// corner and y up (the pointer position, Camera::ScreenPointToRay, Camera::WorldToScreenPoint).
namespace engine {

class Camera;

class RenderContext {
public:
    /// Drawable size in pixels (the window's; 540x960 when there is no window).
    static int ScreenWidth();
    static int ScreenHeight();
    /// Set by the window loop on start and on every resize; tests set it to try other screens.
    static void SetScreenSize(int width, int height);
    /// Drawable pixels per window point (above 1 on high-DPI screens).
    static float PixelScale();
    static void SetPixelScale(float scale);

    /// True while a GL ES 3 context is current on the main thread (false in headless runs). Code
    /// that issues GL calls in its Render hook checks this first.
    static bool GlReady();
    static void SetGlReady(bool ready);

    /// The camera the 3D pass draws with (Camera::Main()), or null.
    static Camera* MainCamera();

    /// Number of frames presented so far (0 in headless runs).
    static long long PresentedFrames();
    static void NotePresented();
};

}  // namespace engine
