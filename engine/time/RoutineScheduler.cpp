// Starts, resumes and stops routines: passes for physics steps, frames (next frame, game or real seconds
// with a small tolerance, a condition) and the end of the frame; stopping an owner's routines marks them
// all before any waiter wakes, and finished ones are swept only outside a pass.
#include "engine/time/RoutineScheduler.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Tolerance for timed waits: frame deltas summed in floating point land a hair short of a boundary.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : _routines)
        if (s->handle) s->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_unique<State>();
    State& s = *state;
    s.id = ++_nextId;
    s.owner = owner;
    s.handle = h;
    h.promise().owner = owner;
    _byId[s.id] = &s;
    ++_entriesOf[owner];
    _routines.push_back(std::move(state));
    const uint64_t id = s.id;
    Resume(s);
    return RoutineHandle(id);
}

void RoutineScheduler::Resume(State& s) {
    _depth++;
    s.running = true;
    s.wait = {};
    s.handle.resume();
    s.running = false;
    _depth--;
    if (s.dead) {
        // Stopped from inside itself: the frame can go now that it is suspended, and its waiters
        // go on as they do for any stopped routine.
        Finish(s);
        return;
    }
    if (s.handle.done()) {
        // An exception that escaped the routine ends here in the log; its waiters then wake as
        // after a normal end.
        if (auto error = s.handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("Routine of {0} failed: {1}", s.owner ? s.owner->TypeName() : "?", e.what());
            } catch (...) {
                Log::Error("Routine of {0} failed", s.owner ? s.owner->TypeName() : "?");
            }
        }
        Finish(s);
    } else {
        File(s);
    }
}

void RoutineScheduler::File(State& s) {
    s.wait = std::move(s.handle.promise().wait);
    s.handle.promise().wait = {};
    s.filedFrame = _time.frameCount;
    s.filedSequence = _sequence;
    // Inside a physics step, waits count from the step's time: 0.5 s filed at fixedTime 2.0 is due
    // at 2.5, whatever gameTime reads.
    const double now = _time.inPhysicsStep ? _time.fixedTime : _time.gameTime;
    switch (s.wait.kind) {
        case WaitKind::Seconds:
            s.until = now + s.wait.amount;
            break;
        case WaitKind::RealSeconds:
            s.until = _time.unscaledTime + s.wait.amount;
            break;
        default:
            s.until = 0;
            break;
    }
}

void RoutineScheduler::Finish(State& s) {
    s.dead = true;
    if (s.handle) {
        // The coroutine must be suspended here, as destroying a running one is undefined. That is
        // why the callers test `running` first.
        s.handle.destroy();
        s.handle = {};
    }
    // Wake the routines that wait for this one, in start order.
    std::vector<State*> waiters;
    for (auto& r : _routines)
        if (!r->dead && !r->running && r->wait.kind == WaitKind::Routine && r->wait.routine == s.id)
            waiters.push_back(r.get());
    // Gathered beforehand because a resumed waiter may add to _routines. `dead` is tested again
    // because an earlier waiter may have stopped this one.
    for (State* w : waiters)
        if (!w->dead) Resume(*w);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = _byId.find(handle.Id());
    if (it == _byId.end() || it->second->dead) return;
    State& s = *it->second;
    if (s.running) {
        s.dead = true;  // destroyed once it suspends
        return;
    }
    Finish(s);
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Every component being disabled or destroyed asks; most never started a routine, and a scan
    // per component made destroying many objects quadratic.
    if (!_entriesOf.contains(owner)) return;
    // Mark them all before finishing any: finishing one wakes its waiters, and a sibling waiting
    // for it must not run again once its owner is disabled or gone.
    std::vector<State*> stopped;
    for (auto& r : _routines)
        if (!r->dead && r->owner == owner) {
            r->dead = true;
            stopped.push_back(r.get());
        }
    for (State* s : stopped)
        if (!s->running) Finish(*s);  // a running one is finished when it suspends
}

// Marks every listed routine dead before finishing any, so Finish wakes none of them.
void RoutineScheduler::StopEverything() {
    std::vector<State*> stopped;
    for (auto& r : _routines)
        if (!r->dead) {
            r->dead = true;
            stopped.push_back(r.get());
        }
    for (State* s : stopped)
        if (!s->running) Finish(*s);
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    auto it = _byId.find(id);
    // Dead routines keep their _byId entry until Sweep, so finding the id is not enough.
    return it != _byId.end() && !it->second->dead;
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (const auto& s : _routines)
        n += !s->dead;
    return n;
}

int RoutineScheduler::CountFor(const Component* owner) const {
    int n = 0;
    for (const auto& s : _routines)
        n += !s->dead && s->owner == owner;
    return n;
}

void RoutineScheduler::ResumePass(bool (*matches)(const State&, const RoutineScheduler&)) {
    const uint64_t pass = ++_sequence;
    // Fixed at the start: routines added during the pass have already run to their first wait.
    const size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        State& s = *_routines[i];
        // A wait filed during pass 8 carries 8 and is skipped; it becomes eligible in pass 9.
        if (s.dead || s.running || s.filedSequence >= pass) continue;
        if (matches(s, *this)) Resume(s);
    }
}

void RoutineScheduler::ResumePhysicsStep() {
    ResumePass([](const State& s, const RoutineScheduler&) { return s.wait.kind == WaitKind::PhysicsStep; });
}

void RoutineScheduler::ResumeFrame() {
    ResumePass([](const State& s, const RoutineScheduler& self) {
        const TimeState& t = self._time;
        // A wait filed in this frame is not met before a later one, so even WaitForSeconds(0)
        // takes a frame.
        if (s.filedFrame >= t.frameCount) return false;
        switch (s.wait.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                return t.gameTime + kTimeEpsilon >= s.until;
            case WaitKind::RealSeconds:
                return t.unscaledTime + kTimeEpsilon >= s.until;
            case WaitKind::Until:
                // An empty predicate counts as met; calling it would throw.
                return !s.wait.predicate || s.wait.predicate();
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumePass([](const State& s, const RoutineScheduler&) { return s.wait.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Sweep() {
    if (_depth > 0) return;
    std::erase_if(_routines, [this](const std::unique_ptr<State>& s) {
        if (!s->dead) return false;
        if (s->handle) s->handle.destroy();
        _byId.erase(s->id);
        if (auto it = _entriesOf.find(s->owner); it != _entriesOf.end() && --it->second == 0)
            _entriesOf.erase(it);
        return true;
    });
}

}  // namespace engine
