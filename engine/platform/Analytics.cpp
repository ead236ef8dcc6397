// Records an analytics event twice: as an "Analytics" event log line, and appended as one JSON line to the
// data folder's file, opened and closed per event so a crash loses one line; a write failure is told once.
#include "engine/platform/Analytics.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"

namespace engine {

void Analytics::Record(std::string_view event, std::vector<EventField> fields) {
    EventEntry entry;
    entry.event = std::string(event);
    entry.fields = fields;
    if (Runtime* runtime = Runtime::Current()) {
        entry.frame = runtime->GetTime().frameCount;
        entry.time = runtime->GetTime().gameTime;
    }

    std::vector<EventField> logged;
    logged.reserve(fields.size() + 1);
    logged.emplace_back("name", std::string(event));
    for (auto& f : fields)
        logged.push_back(std::move(f));
    EventLog::Record("Analytics", std::move(logged));

    static uint64_t failedGeneration = ~uint64_t{0};
    std::string path;
    try {
        path = DataFolder::File(FileName).string();
    } catch (const DataFolderError& e) {
        if (failedGeneration != DataFolder::Generation()) Log::Error(e.what());
        failedGeneration = DataFolder::Generation();
        return;
    }
    // One short line per event, appended and closed at once: a crash loses no more than that line.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        if (failedGeneration != DataFolder::Generation())
            Log::Error("Analytics events are not kept: cannot write " + path);
        failedGeneration = DataFolder::Generation();
        return;
    }
    const std::string line = entry.ToJson() + "\n";
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

}  // namespace engine
