#pragma once
// The developer overlay (F1): frame, update, physics and render times; object and body counts; a
// hierarchy of the loaded scenes and an inspector that shows and edits reflected fields live.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/KeyCode.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Runtime;

class Overlay {
public:
    Overlay();
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    /// Starts Dear ImGui on the window's current GL context.
    bool Init(SDL_Window* window, void* glContext, std::string& error);
    void Shutdown();
    /// Feeds a window event; true when the overlay took it (the game should not see it).
    bool ProcessEvent(const SDL_Event& event);
    void Toggle() { _visible = !_visible; }
    bool Visible() const { return _visible; }
    /// Draws the overlay over the frame. `frameMs` is the whole last frame, presentation included.
    void Draw(Runtime& runtime, double frameMs, int drawableWidth, int drawableHeight);

    /// Adds a button to the overlay's "Tools" section (the game's developer tools: reset the saves,
    /// take screenshots). Buttons keep the order they were added in; a label added again is replaced.
    /// A tool with a `key` also runs on that key in a window, the overlay open or not (the key is then
    /// the tool's, not the game's).
    static void AddTool(const std::string& label, std::function<void()> action, KeyCode key = KeyCode::None);
    /// Runs the tool bound to `key`; false when none is.
    static bool RunToolKey(KeyCode key);
    /// Runs the tool of `label`; false when there is none (tests, scripted tours).
    static bool RunTool(const std::string& label);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _visible = false;
};

}  // namespace engine
