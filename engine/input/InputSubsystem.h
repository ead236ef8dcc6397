#pragma once
// Takes input at the start of every frame: the live events the window loop queued and the events of an
// input script that are due, in that order. The pointer changes state at most once per frame (a down
// and an up arriving together become a press of one frame), so a tap is always seen. Every applied
// pointer event goes to the record file in the script format when recording; the most recent ones stay
// in memory for tests and tools (a bounded window: a session of hours must not grow with its touches).
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/RunOptions.h"

namespace engine {

class InputSubsystem : public Subsystem {
public:
    explicit InputSubsystem(Runtime& runtime);
    ~InputSubsystem() override;

    /// Adds the input subsystem with the run's script and recording. A script or record file that
    /// can't be used is reported and stops the run (exit code 2) rather than playing without it.
    static InputSubsystem& Install(Runtime& runtime, const RunOptions& options);

    /// Loads a script to play (replacing any); false with a message on a bad file.
    bool LoadScript(const std::string& path, std::string& error);
    void SetScript(std::vector<ScriptedInputEvent> events);
    /// Writes each applied pointer event to `path`; false when the file can't be opened.
    bool StartRecording(const std::string& path, std::string& error);
    void StopRecording();

    // ---- live events, in drawable pixels with the origin bottom-left (queued by the window loop) ----
    void QueuePointer(PointerAction action, const Vector2& screen);
    void QueueKey(KeyCode key, bool down);

    // ---- state read through Input ----
    bool PointerPressed() const { return _pressed; }
    bool PointerDown() const { return _downThisFrame; }
    bool PointerUp() const { return _upThisFrame; }
    const Vector2& PointerPosition() const { return _position; }
    bool Key(KeyCode key) const { return _keys[Index(key)]; }
    bool KeyDown(KeyCode key) const { return _keysDown[Index(key)]; }
    bool KeyUp(KeyCode key) const { return _keysUp[Index(key)]; }

    /// The pointer events applied most recently, oldest first: all of them while there are at most
    /// kEventLogKeep, and never fewer than that once there were (older ones are dropped in batches).
    static constexpr size_t kEventLogKeep = 4096;
    const std::vector<AppliedInputEvent>& EventLog() const { return _log; }
    /// Script events not yet due.
    size_t PendingScriptEvents() const {
        return _script.size() - _scriptNext + _realScript.size() - _realNext;
    }

    /// The current runtime's input subsystem, or null.
    static InputSubsystem* Current();

    // Reference screen (540x960, top-left) <-> drawable pixels (bottom-left) on the current screen.
    static Vector2 ReferenceToScreen(const Vector2& reference);
    static Vector2 ScreenToReference(const Vector2& screen);

    void BeginFrame() override;

private:
    struct Pending {
        PointerAction action;
        Vector2 screen;  // drawable pixels, bottom-left
    };
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    void Apply(const Pending& p);

    Runtime& _runtime;
    std::vector<ScriptedInputEvent> _script;  // game-time lines
    size_t _scriptNext = 0;
    std::vector<ScriptedInputEvent> _realScript;  // real-time lines
    size_t _realNext = 0;
    std::deque<Pending> _live;
    std::deque<Pending> _deferred;  // pointer changes held over to a later frame
    std::vector<std::pair<KeyCode, bool>> _liveKeys;
    bool _pressed = false, _downThisFrame = false, _upThisFrame = false;
    bool _changedThisFrame = false;
    Vector2 _position{0};
    std::vector<bool> _keys, _keysDown, _keysUp;
    std::vector<AppliedInputEvent> _log;
    std::unique_ptr<std::ofstream> _record;
};

}  // namespace engine
