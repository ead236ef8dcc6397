#pragma once
// Frame-spanning routines on C++20 coroutines. A routine is a function returning `Routine` that
// uses `co_await` on one of the waits below; a component starts it with StartCoroutine and it runs
// at once up to its first wait. It dies with its component and when its object is deactivated.
//
//   Routine CorBlink() {
//       while (true) { co_await WaitForSeconds(0.5f); Toggle(); }
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

enum class WaitKind : uint8_t {
    None,         // just started
    NextFrame,    // resumes after the next frame's updates
    Seconds,      // scaled game seconds (frozen while the time scale is 0)
    RealSeconds,  // unscaled seconds
    PhysicsStep,  // after the next physics step (and its contact events)
    EndOfFrame,   // after the frame's rendering
    Routine,      // until another routine ends
    Until,        // until a predicate holds, checked each frame with the seconds waits
};

/// Wait `seconds` of scaled game time.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
/// Wait `seconds` of real (unscaled) time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
/// Wait one frame (the `yield return null` of other engines).
struct NextFrame {};
/// Wait for the next physics step.
struct WaitForFixedUpdate {};
/// Wait for the end of this frame.
struct WaitForEndOfFrame {};
/// Wait until `predicate` returns true (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

/// Identifies a started routine; `co_await handle` waits for it to end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : _id(id) {}
    uint64_t Id() const { return _id; }
    bool Valid() const { return _id != 0; }
    /// Whether the routine is still running.
    bool IsRunning() const;
    explicit operator bool() const { return Valid(); }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t _id = 0;
};

namespace detail {
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double amount = 0;     // seconds for the timed waits
    uint64_t routine = 0;  // for WaitKind::Routine
    std::function<bool()> predicate;
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineWait wait;
        std::exception_ptr error;
        Component* owner = nullptr;  // set when started, used to start nested routines

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type* p;
            detail::RoutineWait w;
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) { p->wait = std::move(w); }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w) { return {this, {WaitKind::Seconds, w.seconds, 0, {}}}; }
        Awaiter await_transform(WaitForSecondsRealtime w) {
            return {this, {WaitKind::RealSeconds, w.seconds, 0, {}}};
        }
        Awaiter await_transform(NextFrame) { return {this, {WaitKind::NextFrame, 0, 0, {}}}; }
        Awaiter await_transform(WaitForFixedUpdate) { return {this, {WaitKind::PhysicsStep, 0, 0, {}}}; }
        Awaiter await_transform(WaitForEndOfFrame) { return {this, {WaitKind::EndOfFrame, 0, 0, {}}}; }
        Awaiter await_transform(WaitUntil w) {
            bool ready = w.predicate && w.predicate();
            return {this, {WaitKind::Until, 0, 0, std::move(w.predicate)}, ready};
        }
        Awaiter await_transform(RoutineHandle h) {
            return {this, {WaitKind::Routine, 0, h.Id(), {}}, !h.IsRunning()};
        }
        /// `co_await Other()` starts the nested routine on the same owner and waits for it.
        Awaiter await_transform(Routine&& nested);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() {
        if (_h) _h.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_h, {}); }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

}  // namespace engine
