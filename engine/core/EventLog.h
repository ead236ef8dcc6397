#pragma once
// The game's event log: one JSON object per line with the frame, the game time and the event name,
// plus the event's own fields ("--events FILE"). Tests, benchmarks and reviewers read it to follow a
// run without looking inside the game.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using EventValue = std::variant<int64_t, double, bool, std::string>;

struct EventField {
    std::string key;
    EventValue value;
    EventField(std::string k, int v) : key(std::move(k)), value(int64_t{v}) {}
    EventField(std::string k, int64_t v) : key(std::move(k)), value(v) {}
    EventField(std::string k, float v) : key(std::move(k)), value(double{v}) {}
    EventField(std::string k, double v) : key(std::move(k)), value(v) {}
    EventField(std::string k, bool v) : key(std::move(k)), value(v) {}
    EventField(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
    EventField(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
};

struct EventEntry {
    int64_t frame = 0;
    double time = 0;
    std::string event;
    std::vector<EventField> fields;
    /// The field's value, or nullptr.
    const EventValue* Find(std::string_view key) const;
    /// The JSON line written to the file (without the newline).
    std::string ToJson() const;
};

class EventLog {
public:
    /// Records an event at the current frame and game time.
    static void Record(std::string_view event, std::initializer_list<EventField> fields = {});
    static void Record(std::string_view event, std::vector<EventField> fields);

    /// Starts writing every event to `path` (replacing it); false with `error` when it can't be opened.
    static bool OpenFile(const std::string& path, std::string& error);
    static void CloseFile();

    /// Keeps every event recorded while it lives (tests).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<EventEntry>& Entries() const { return _entries; }
        /// How many events of this name were recorded.
        int Count(std::string_view event) const;
        /// The events of this name, in order.
        std::vector<const EventEntry*> All(std::string_view event) const;
        /// Index of the first event of this name (-1: none).
        int IndexOf(std::string_view event) const;
        void Clear() { _entries.clear(); }

    private:
        friend class EventLog;
        std::vector<EventEntry> _entries;
    };
};

}  // namespace engine
