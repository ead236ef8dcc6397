#pragma once
// Where the game's analytics events land on this machine: every event raised through the SDK facade
// is one JSON line in "<data folder>/analytics.jsonl" (appended: events queue up across runs, as a
// phone keeps them until they are sent) and an "Analytics" line in the event log.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventLog.h"

namespace engine {

class Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    /// Records `event` with its fields. A file that can't be written costs a logged error, once per
    /// data folder; the event-log line is written anyway.
    static void Record(std::string_view event, std::vector<EventField> fields);
};

}  // namespace engine
