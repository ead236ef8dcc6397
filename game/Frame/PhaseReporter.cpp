/*
 * Writes one event log entry for each phase hook, naming the phase and object.
 */
#include "game/Frame/PhaseReporter.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"

namespace game {

void PhaseReporter::Report(const char* phase) {
    engine::EventLog::Record("PhaseReached", {{"phase", phase}, {"object", gameObject()->Name()}});
}

}  // namespace game
