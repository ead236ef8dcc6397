// The window's frame loop: creates the window and GL context (multisampling off on a software rasterizer
// unless RAGLINE_MSAA says), maps keys, mouse and touches (first finger down is the primary pointer),
// paces frames, runs developer tool keys, writes screenshots before the overlay is drawn on top.
#include "engine/platform/WindowLoop.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSubsystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FrameProfiler.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Keeps the fraction: 1500 microseconds become 1.5, so short phases of a frame stay measurable.
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Letters, digits and function keys map by offset, which holds only while KeyCode lists each of
// those runs in order without gaps: for SDLK_c the offset is 2, giving KeyCode::A + 2. A key
// outside the table becomes KeyCode::None, and callers pass that on like any other code.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        // The Android back button, which arrives as a key because Open sets the trap hint.
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

// The window, its context, and the screen size the rest of the engine reads.
struct Window {
    // Both are set or both are null once Create returns, so Open can test them after several
    // attempts.
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Window sizes are in points, as mouse events are; drawable sizes are in pixels, as rendering
    // and captures are. On a high-DPI screen they differ.
    int windowW = 0, windowH = 0;
    int drawableW = 0, drawableH = 0;

    // Makes one attempt at a window with a current context. The GL attributes have to be set
    // before SDL_CreateWindow, which picks the pixel format from them, and the reset clears what
    // an earlier attempt asked for. A failed attempt leaves nothing behind, so it can be repeated
    // with another sample count.
    bool Create(int width, int height, Uint32 flags, int samples) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window =
            SDL_CreateWindow("Ragline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        if (!context) {
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        return true;
    }

    // The context goes before the window it was made for. Clearing both pointers makes a second
    // call do nothing and lets Create run again.
    void Destroy() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }

    // Needs a current context, since glGetString answers null without one; a null name matches
    // nothing and counts as hardware.
    static bool SoftwareRenderer() {
        const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string name = r ? r : "";
        return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
               name.find("SWR") != std::string::npos || name.find("swrast") != std::string::npos;
    }

    // Starts SDL video, then settles the sample count by trying. With RAGLINE_MSAA unset it opens
    // a plain window first, asks that context for its renderer, and reopens with 4 samples on
    // hardware. On failure it undoes its own setup, so the caller has nothing to close.
    bool Open(const RunOptions& options, bool vsync, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as finger events
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        const int width = options.windowWidth > 0 ? options.windowWidth : 540;
        const int height = options.windowHeight > 0 ? options.windowHeight : 960;
        const Uint32 flags =
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
        // Multisampling smooths the silhouettes. Phone GPUs resolve it almost for free; a software
        // rasterizer (CI, Xvfb) pays a third of its frame for it, so there it is left off.
        // RAGLINE_MSAA=N forces N samples (0: off).
        const char* forced = std::getenv("RAGLINE_MSAA");
        // -1 stands for "not set" and leaves the choice to the renderer check below. Text that is
        // no number reads as 0, and negative values are raised to 0, so both turn multisampling
        // off.
        int samples = forced ? std::max(0, std::atoi(forced)) : -1;
        // A forced count the driver refuses falls back to none. A failed attempt without samples
        // is not repeated here, as the request would be the same.
        if (!Create(width, height, flags, samples > 0 ? samples : 0) && samples > 0)
            Create(width, height, flags, 0);
        // The sample count is fixed when the window is created, so changing it means destroying
        // the window and building a new one. If 4 samples are refused, the plain window is created
        // again.
        if (samples < 0 && context && !SoftwareRenderer()) {
            Destroy();
            if (!Create(width, height, flags, 4)) Create(width, height, flags, 0);
        }
        if (!window || !context) {
            error = std::string("cannot open a window with OpenGL ES 3: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        // The swap interval belongs to the current context, so it is set only after the final
        // window has been chosen.
        SDL_GL_SetSwapInterval(vsync ? 1 : 0);
        UpdateSize();
        return true;
    }

    // Has to run after each size change, because ToScreen and the finger mapping use these values.
    // A 540 point window with 1080 pixels gives a scale of 2; a window of zero width gives 1
    // instead of a division by zero.
    void UpdateSize() {
        SDL_GetWindowSize(window, &windowW, &windowH);
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        RenderContext::SetScreenSize(drawableW, drawableH);
        RenderContext::SetPixelScale(windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW)
                                                 : 1.0f);
    }

    // Window points (top-left) to drawable pixels (bottom-left).
    Vector2 ToScreen(float x, float y) const {
        // With scale 2 and a drawable height of 1920, the window point (100, 200) becomes (200,
        // 1520).
        const float s = RenderContext::PixelScale();
        return Vector2(x * s, static_cast<float>(drawableH) - y * s);
    }

    void Close() {
        Destroy();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

}  // namespace

void RequestWindowSize(int width, int height) {
    // Finds the window through the GL context current on the calling thread. The size fields are
    // not touched here: they follow when the loop receives the resize event.
    if (SDL_Window* w = SDL_GL_GetCurrentWindow(); w && width > 0 && height > 0)
        SDL_SetWindowSize(w, width, height);
}

void RequestWindowClose() {
    if (!SDL_GL_GetCurrentWindow()) return;
    // Only queues the event. The loop meets it at its next poll, so a frame in progress is still
    // finished and presented.
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// Each pass handles events, ticks the runtime, takes captures, draws the overlay, swaps, checks
// the limits and then waits. Captures have to stay between the tick and the swap, because the back
// buffer's content is undefined after swapping.
int RunWindowLoop(Runtime& runtime, const RunOptions& options, const WindowLoopSettings& settings,
                  WindowLoopReport* report) {
    // Taken before the window opens, so the reported startup time includes creating the window and
    // context.
    const Clock::time_point entered = Clock::now();
    Window win;
    std::string error;
    if (!win.Open(options, settings.vsync, error)) {
        Log::Error("No window: " + error);
        return 1;
    }
    Log::Info(fmt::format("Window {0}x{1} ({2}x{3} pixels), {4}", win.windowW, win.windowH, win.drawableW,
                          win.drawableH, reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    RenderContext::SetGlReady(true);
    Overlay overlay;
    // A failed overlay is only a warning; the run continues and keeps its exit code.
    if (settings.overlay && !overlay.Init(win.window, win.context, error))
        Log::Warning("No developer overlay: " + error);
    if (settings.overlay && settings.showOverlay) overlay.Toggle();
    // A runtime that already has this subsystem, for example from an earlier run, does not get a
    // second one.
    if (!runtime.GetSubsystem<FrameProfiler::End>()) runtime.AddSubsystem<FrameProfiler::End>();

    InputSubsystem* input = runtime.GetSubsystem<InputSubsystem>();
    const TimeState& time = runtime.GetTime();
    // -1 means no final capture, and a requested frame below 1 is raised to 1.
    const int64_t screenshotFrame =
        options.screenshotPath.empty() ? -1 : std::max<int64_t>(1, options.screenshotFrame);
    // Meaningful only while fingerDown is true.
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false;
    bool running = true;
    int exitCode = 0;
    Clock::time_point last = Clock::now();
    // The overlay is drawn before the current frame is complete, so it is given the duration of
    // the one before.
    double lastFrameMs = 0;
    bool firstFrame = true;
    // The state last passed to the physics world, compared each frame so that the world is told
    // only about changes.
    bool physicsLines = false;
    // A screenshot run steps fixed 1/60 s frames, so frame N shows the same moment on every machine.
    const bool fixedStep = screenshotFrame > 0;

    while (running) {
        const Clock::time_point frameStart = Clock::now();
        SDL_Event e;
        // The queue is emptied before the tick, so input that has already arrived counts for this
        // frame.
        while (SDL_PollEvent(&e)) {
            // Ignoring repeats keeps a held key from toggling again and again. The press is
            // consumed here, while the release takes the normal path below.
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1 && settings.overlay) {
                overlay.Toggle();
                continue;
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F2) {
                DebugLines::SetVisible(!DebugLines::Visible());
                continue;
            }
            // Developer tools' keys come before the overlay, so they work while it is open and has focus.
            if (e.type == SDL_KEYDOWN && !e.key.repeat && Overlay::RunToolKey(MapKey(e.key.keysym.sym))) continue;
            if (overlay.ProcessEvent(e)) continue;
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESIZED)
                        win.UpdateSize();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // A mouse event that SDL made from a touch is dropped, since the same touch
                    // also arrives as a finger event and would press twice.
                    if (input && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input->QueuePointer(
                            e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                            win.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    if (input && e.motion.which != SDL_TOUCH_MOUSEID)
                        input->QueuePointer(
                            PointerAction::Move,
                            win.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    // The first finger down is the primary pointer until it lifts.
                    if (e.type == SDL_FINGERDOWN && !fingerDown) {
                        fingerDown = true;
                        primaryFinger = e.tfinger.fingerId;
                    } else if (!fingerDown || e.tfinger.fingerId != primaryFinger) {
                        // Other fingers are ignored. If the primary finger lifts while a second
                        // one is still down, that second one stays ignored, and the next new touch
                        // becomes primary.
                        break;
                    }
                    const PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                                 : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                          : PointerAction::Move;
                    if (e.type == SDL_FINGERUP) fingerDown = false;
                    // Finger positions are fractions of the window, so they scale by the drawable
                    // size directly instead of through ToScreen. On 1080x1920, (0.5, 0.25) becomes
                    // (540, 1440).
                    const Vector2 p(e.tfinger.x * static_cast<float>(win.drawableW),
                                    (1.0f - e.tfinger.y) * static_cast<float>(win.drawableH));
                    if (input) input->QueuePointer(action, p);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (input && !e.key.repeat)
                        input->QueueKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                    break;
                default:
                    break;
            }
        }
        if (!running) break;

        // The physics world draws its shapes into the debug lines while they are shown (F2 or the overlay).
        if (PhysicsWorld* physics = runtime.GetSubsystem<PhysicsWorld>();
            physics && DebugLines::Visible() != physicsLines) {
            physicsLines = DebugLines::Visible();
            physics->SetDebugDrawSink(
                [](const Vector3& a, const Vector3& b, const Color& c) { DebugLines::Add(a, b, c); });
            physics->SetDebugDrawEnabled(physicsLines);
        }

        const Clock::time_point now = Clock::now();
        // The first frame has no predecessor to measure, so it takes a nominal step. Later steps
        // run from tick to tick, pacing wait included, and are not capped here: a 200 ms stall is
        // passed on as 0.2.
        const float delta = firstFrame || fixedStep
                                ? 1.0f / 60.0f
                                : static_cast<float>(std::chrono::duration<double>(now - last).count());
        last = now;
        runtime.Tick(delta);

        bool overlayDrawn = false;
        // Drawing the overlay before the pixels are read puts it into the final capture; the flag
        // prevents a second drawing further down.
        if (time.frameCount == screenshotFrame && settings.overlay && settings.captureWithOverlay) {
            overlay.Draw(runtime, lastFrameMs, win.drawableW, win.drawableH);
            overlayDrawn = true;
        }
        const bool lastShot = time.frameCount == screenshotFrame;
        const bool tourShot = std::find(options.moreScreenshotFrames.begin(), options.moreScreenshotFrames.end(),
                                        time.frameCount) != options.moreScreenshotFrames.end();
        if (lastShot || tourShot) {
            std::string path = options.screenshotPath;
            // With extra frames requested, each file carries its frame number, the final one too:
            // "out/shot.png" at frame 120 becomes "out/shot-120.png".
            if (!options.moreScreenshotFrames.empty()) {
                const std::filesystem::path p(options.screenshotPath);
                path = (p.parent_path() / (p.stem().string() + "-" + std::to_string(time.frameCount) +
                                           p.extension().string()))
                           .string();
            }
            std::string pngError;
            const std::vector<uint8_t> pixels = Screenshot::ReadFramebuffer(win.drawableW, win.drawableH);
            if (Screenshot::WritePng(path, win.drawableW, win.drawableH, pixels, pngError)) {
                Log::Info("Screenshot created at path: " + path);
            } else {
                Log::Error(pngError);
                exitCode = 1;
            }
            // The final capture ends the run, so extra frames have to come before it to be
            // written. This frame is still presented and measured.
            if (lastShot) running = false;
        }
        Screenshot::WritePending(win.drawableW, win.drawableH);
        if (settings.overlay && !overlayDrawn)
            overlay.Draw(runtime, lastFrameMs, win.drawableW, win.drawableH);
        // With vsync on, the swap can block until the display is ready, and that wait counts as
        // present time.
        const Clock::time_point swapStart = Clock::now();
        SDL_GL_SwapWindow(win.window);
        RenderContext::NotePresented();
        const Clock::time_point presented = Clock::now();
        if (firstFrame && report) report->startupMs = Ms(presented - entered);
        firstFrame = false;
        if (report) {
            // The three lists grow together, so the same index means the same frame in each.
            report->frameWorkMs.push_back(Ms(presented - frameStart));
            report->renderMs.push_back(FrameProfiler::Last().render);
            report->presentMs.push_back(Ms(presented - swapStart));
        }

        if (runtime.QuitRequested()) {
            exitCode = runtime.ExitCode();
            running = false;
        }
        // A negative limit means none. The check follows the tick, so a limit of 0 still runs one
        // frame.
        if (options.frames >= 0 && time.frameCount >= options.frames) running = false;
        // The small margin absorbs rounding: sixty steps of 1/60 may add up to just under 1 and
        // would otherwise cost an extra frame.
        if (options.seconds >= 0 && time.gameTime + 1e-9 >= options.seconds) running = false;

        if (running && settings.paceFrames) {
            const int fps = time.targetFrameRate > 0 ? time.targetFrameRate : 60;
            // The deadline counts from the start of the frame, so work uses up part of it: at 30
            // fps, 10 ms of work leaves about 23 ms to wait. A late frame skips the wait, and the
            // next one gets a full interval of its own.
            const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(1.0 / fps));
            // Sleep most of the wait, then yield: sleeps overshoot by a scheduler tick.
            if (next - Clock::now() > std::chrono::milliseconds(2))
                std::this_thread::sleep_until(next - std::chrono::milliseconds(1));
            while (Clock::now() < next)
                std::this_thread::yield();
        }
        // Includes the pacing wait, unlike frameWorkMs.
        lastFrameMs = Ms(Clock::now() - frameStart);
    }

    if (report) {
        report->drawableWidth = win.drawableW;
        report->drawableHeight = win.drawableH;
    }
    // The overlay was initialised with this window and context, so it shuts down before win.Close
    // destroys them.
    overlay.Shutdown();
    RenderContext::SetGlReady(false);
    win.Close();
    return exitCode;
}

}  // namespace engine
