// Asks the current runtime's scheduler whether a routine is still running, and starts a routine awaited
// inside another as a child the caller waits on (at once done if it finished without waiting).
#include "engine/time/Routine.h"

#include "engine/core/Runtime.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    Runtime* rt = Runtime::Current();
    return _id != 0 && rt && rt->Routines().IsRunning(_id);
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& nested) {
    RoutineHandle h = Runtime::Get().Routines().Start(owner, std::move(nested));
    // Start has already run the nested routine to its first wait; if it ended there, the outer one
    // continues without suspending.
    return {this, {WaitKind::Routine, 0, h.Id(), {}}, !h.IsRunning()};
}

}  // namespace engine
