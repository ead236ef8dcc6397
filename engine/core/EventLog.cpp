// Records events only when someone listens: each one goes to the open log file as a JSON line, flushed at
// once so a crashed run still leaves its events, and to every live capture, which tests count and search.
#include "engine/core/EventLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

std::FILE* g_file = nullptr;
// Not owned: a Capture adds its own address when constructed and takes it out when destroyed, so
// it must stay at one address meanwhile.
std::vector<EventLog::Capture*> g_captures;

}  // namespace

const EventValue* EventEntry::Find(std::string_view key) const {
    for (const EventField& f : fields)
        if (f.key == key) return &f.value;
    return nullptr;
}

std::string EventEntry::ToJson() const {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    j["time"] = std::round(time * 1e6) / 1e6;  // microseconds are plenty and keep lines short
    j["event"] = event;
    for (const EventField& f : fields) {
        // The stamp wins over a field with the same key; such a field stays reachable through
        // Find.
        if (f.key == "frame" || f.key == "time" || f.key == "event") continue;
        // Keeps the value's own JSON type. For a repeated key the last value is written, whereas
        // Find returns the first.
        std::visit([&](const auto& v) { j[f.key] = v; }, f.value);
    }
    // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventLog::Record(std::string_view event, std::initializer_list<EventField> fields) {
    Record(event, std::vector<EventField>(fields));
}

void EventLog::Record(std::string_view event, std::vector<EventField> fields) {
    if (!g_file && g_captures.empty()) return;
    EventEntry e;
    // Without a current Runtime, frame and time stay 0.
    if (Runtime* rt = Runtime::Current()) {
        e.frame = rt->GetTime().frameCount;
        e.time = rt->GetTime().gameTime;
    }
    e.event = std::string(event);
    e.fields = std::move(fields);
    if (g_file) {
        const std::string line = e.ToJson();
        std::fwrite(line.data(), 1, line.size(), g_file);
        std::fputc('\n', g_file);
        std::fflush(g_file);  // a crashed run still leaves its events
    }
    for (Capture* c : g_captures)
        c->_entries.push_back(e);
}

bool EventLog::OpenFile(const std::string& path, std::string& error) {
    // The old file is closed first, so a failed open leaves no file being written.
    CloseFile();
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file) {
        error = "can't write the event log \"" + path + "\"";
        return false;
    }
    return true;
}

void EventLog::CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

EventLog::Capture::Capture() {
    g_captures.push_back(this);
}
EventLog::Capture::~Capture() {
    g_captures.erase(std::find(g_captures.begin(), g_captures.end(), this));
}

int EventLog::Capture::Count(std::string_view event) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const EventEntry& e) { return e.event == event; }));
}

// The pointers lead into _entries, so a later recorded event or Clear can invalidate them.
std::vector<const EventEntry*> EventLog::Capture::All(std::string_view event) const {
    std::vector<const EventEntry*> out;
    for (const EventEntry& e : _entries)
        if (e.event == event) out.push_back(&e);
    return out;
}

int EventLog::Capture::IndexOf(std::string_view event) const {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].event == event) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
