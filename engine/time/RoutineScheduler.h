#pragma once
// Owns the running routines and resumes each at the frame point its wait names.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : _time(time) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(uint64_t id) const;
    int RunningCount() const;
    int CountFor(const Component* owner) const;

    // Frame points.
    void ResumePhysicsStep();
    void ResumeFrame();  // next-frame, seconds, real seconds and until waits
    void ResumeEndOfFrame();
    /// Frees finished and stopped routines.
    void Sweep();

private:
    struct State {
        uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle handle;
        detail::RoutineWait wait;
        int64_t filedFrame = 0;
        uint64_t filedSequence = 0;
        double until = 0;
        bool running = false;  // inside resume()
        bool dead = false;
    };

    void Resume(State& s);
    void File(State& s);
    void Finish(State& s);
    void ResumePass(bool (*matches)(const State&, const RoutineScheduler&));

    const TimeState& _time;
    std::vector<std::unique_ptr<State>> _routines;
    std::unordered_map<uint64_t, State*> _byId;
    std::unordered_map<const Component*, int> _entriesOf;  // entries of _routines per owner, until swept
    uint64_t _nextId = 0;
    uint64_t _sequence = 0;  // bumped at each resume pass, so a wait filed during a pass waits for the next
    uint64_t _passSequence = 0;
    int _depth = 0;
};

}  // namespace engine
