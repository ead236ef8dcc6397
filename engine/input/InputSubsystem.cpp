// Applies each frame's pointer and key events, live then scripted, holding a second pointer change (and
// everything after it, to keep the order) for the next frame; converts 540x960 reference points to the
// screen, logs every applied pointer event and writes it to the record file when recording.
#include "engine/input/InputSubsystem.h"

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace engine {

// One slot more than Count, so that Index(KeyCode::Count) also stays inside the vectors.
InputSubsystem::InputSubsystem(Runtime& runtime)
    : _runtime(runtime),
      _keys(static_cast<size_t>(KeyCode::Count) + 1, false),
      _keysDown(static_cast<size_t>(KeyCode::Count) + 1, false),
      _keysUp(static_cast<size_t>(KeyCode::Count) + 1, false) {}

InputSubsystem::~InputSubsystem() = default;

InputSubsystem& InputSubsystem::Install(Runtime& runtime, const RunOptions& options) {
    InputSubsystem& input = runtime.AddSubsystem<InputSubsystem>(runtime);
    std::string error;
    if (!options.inputScript.empty() && !input.LoadScript(options.inputScript, error)) {
        Log::Error("Input script not played: " + error);
        runtime.RequestQuit(2);
    }
    // Tried even when the script failed to load, so one run can report both errors. The subsystem
    // is returned either way, and only the quit request tells of the failure.
    if (!options.recordInput.empty() && !input.StartRecording(options.recordInput, error)) {
        Log::Error("Input not recorded: " + error);
        runtime.RequestQuit(2);
    }
    return input;
}

InputSubsystem* InputSubsystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<InputSubsystem>() : nullptr;
}

bool InputSubsystem::LoadScript(const std::string& path, std::string& error) {
    std::vector<ScriptedInputEvent> events;
    if (!InputScript::Load(path, events, error)) return false;
    // Reached only after the whole file parsed, so a bad file leaves the script already playing
    // and its cursors untouched.
    SetScript(std::move(events));
    return true;
}

// Splits the events by clock, keeping their order. Each clock's events must already be in time
// order, as InputScript::Parse leaves them: BeginFrame stops at the first one not due, so an early
// event placed behind a later one would wait for it.
void InputSubsystem::SetScript(std::vector<ScriptedInputEvent> events) {
    _script.clear();
    _realScript.clear();
    for (ScriptedInputEvent& e : events)
        (e.realTime ? _realScript : _script).push_back(e);
    _scriptNext = _realNext = 0;
}

bool InputSubsystem::StartRecording(const std::string& path, std::string& error) {
    // Opened into a local first, so a failure leaves a recording in progress as it was.
    auto f = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*f) {
        error = path + ": cannot write the input recording";
        return false;
    }
    _record = std::move(f);
    return true;
}

void InputSubsystem::StopRecording() {
    _record.reset();
}

void InputSubsystem::QueuePointer(PointerAction action, const Vector2& screen) {
    _live.push_back({action, screen});
}

void InputSubsystem::QueueKey(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count) _liveKeys.emplace_back(key, down);
}

// Scales each axis on its own and flips y. On a 1080x1920 drawable, reference (270, 240) gives x =
// 270 * 1080 / 540 = 540 and y = (960 - 240) * 1920 / 960 = 1440.
Vector2 InputSubsystem::ReferenceToScreen(const Vector2& reference) {
    const float w = static_cast<float>(RenderContext::ScreenWidth());
    const float h = static_cast<float>(RenderContext::ScreenHeight());
    return Vector2(reference.x * w / kReferenceScreenWidth,
                   (kReferenceScreenHeight - reference.y) * h / kReferenceScreenHeight);
}

Vector2 InputSubsystem::ScreenToReference(const Vector2& screen) {
    const float w = static_cast<float>(RenderContext::ScreenWidth());
    const float h = static_cast<float>(RenderContext::ScreenHeight());
    return Vector2(screen.x * kReferenceScreenWidth / w,
                   kReferenceScreenHeight - screen.y * kReferenceScreenHeight / h);
}

void InputSubsystem::BeginFrame() {
    const TimeState& time = _runtime.GetTime();
    const double now = time.gameTime;
    // Dropping half a window at a time keeps the trim's cost per event constant.
    if (_log.size() >= 2 * kEventLogKeep)
        _log.erase(_log.begin(), _log.end() - static_cast<std::ptrdiff_t>(kEventLogKeep));
    // Taken after the trim, which shifts the indices. At 8192 entries the oldest 4096 go and this
    // frame's entries start at 4096.
    const size_t logStart = _log.size();

    std::fill(_keysDown.begin(), _keysDown.end(), false);
    std::fill(_keysUp.begin(), _keysUp.end(), false);
    for (const auto& [key, down] : _liveKeys) {
        const size_t i = Index(key);
        // Edges come from comparing with the held state, so a repeated down gives no second edge.
        // Keys are not held over as pointer changes are: a down and an up in one frame set both
        // edges and leave the key released.
        if (down && !_keys[i]) _keysDown[i] = true;
        if (!down && _keys[i]) _keysUp[i] = true;
        _keys[i] = down;
    }
    _liveKeys.clear();

    _downThisFrame = _upThisFrame = _changedThisFrame = false;
    // Held-over events lead the queue, ahead of newer ones. _deferred must then be empty, since
    // the loop below takes anything in it as a sign to hold back the rest.
    std::deque<Pending> queue = std::move(_deferred);
    _deferred.clear();
    std::vector<const ScriptedInputEvent*> due;
    // The small slack lets an event fire on the frame whose time equals its own despite rounding.
    while (_scriptNext < _script.size() && _script[_scriptNext].at <= now + 1e-9)
        due.push_back(&_script[_scriptNext++]);
    while (_realNext < _realScript.size() && _realScript[_realNext].at <= time.unscaledTime + 1e-9)
        due.push_back(&_realScript[_realNext++]);
    for (const ScriptedInputEvent* next : due) {
        const ScriptedInputEvent& e = *next;
        if (!e.world) {
            queue.push_back({e.action, ReferenceToScreen(e.point)});
            continue;
        }
        // World points are projected in the frame they fall due, and an event held over after that
        // keeps its screen position. The cursor has already passed a skipped event, so it is not
        // retried.
        Camera* camera = Camera::Main();
        if (!camera) {
            Log::Warning(
                fmt::format("Input script: no camera to place the world point ({0}, {1}); event skipped",
                            e.point.x, e.point.y));
            continue;
        }
        const Vector3 s = camera->WorldToScreenPoint(Vector3(e.point, e.worldZ));
        queue.push_back({e.action, Vector2(s.x, s.y)});
    }
    for (const Pending& p : _live)
        queue.push_back(p);
    _live.clear();

    for (const Pending& p : queue) {
        // Once one change is held over, everything after it waits too, so the order is kept.
        if (!_deferred.empty() || (p.action != PointerAction::Move && _changedThisFrame)) {
            // Down, move, up, down in one frame: the first two apply now, the up next frame, and
            // the last down the frame after.
            _deferred.push_back(p);
            continue;
        }
        Apply(p);
    }

    // Stamped after the queue is done, when merged moves have settled into one entry. Real-time
    // events are logged with game time too.
    for (size_t i = logStart; i < _log.size(); ++i) {
        _log[i].frame = time.frameCount;
        _log[i].at = now;
        if (_record) *_record << InputScript::FormatLine(_log[i]) << '\n';
    }
    if (_record && _log.size() > logStart) _record->flush();
}

// The position follows every event, but a down while pressed or an up while released changes no
// state and is logged as a move.
void InputSubsystem::Apply(const Pending& p) {
    _position = p.screen;
    PointerAction effective = PointerAction::Move;
    if (p.action == PointerAction::Down && !_pressed) {
        _pressed = _downThisFrame = _changedThisFrame = true;
        effective = PointerAction::Down;
    } else if (p.action == PointerAction::Up && _pressed) {
        _pressed = false;
        _upThisFrame = _changedThisFrame = true;
        effective = PointerAction::Up;
    }
    AppliedInputEvent e;
    e.action = effective;
    e.screen = ScreenToReference(p.screen);
    // Only the last position of several moves in one frame matters.
    if (effective == PointerAction::Move && !_log.empty() && _log.back().frame == -1 &&
        _log.back().action == PointerAction::Move) {
        _log.back() = e;
        // Restores the unstamped mark that the copy overwrote with 0, so a third move in this
        // frame merges as well. Stamped entries of earlier frames never match.
        _log.back().frame = -1;
        return;
    }
    e.frame = -1;  // filled in at the end of BeginFrame
    _log.push_back(e);
}

}  // namespace engine
