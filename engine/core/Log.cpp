// Sends each line to every sink (on a copy, as a sink may add or remove sinks) and to the console with its
// level's prefix above the console level; captures collect lines for tests and can silence the console.
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    LogLevel consoleLevel = LogLevel::Info;
    // A counter, not a flag, so overlapping captures work: with two silencing captures it is 2,
    // and the console returns only when both are gone.
    int silenced = 0;
    bool consoleEnabled = true;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    // Built on first use, so logging also works during static initialisation of other files.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    LogEntry entry{level, std::string(message)};
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    // Walking the copy means a sink added during this pass first hears the next message.
    for (auto& [id, sink] : sinks)
        sink(entry);
    // Relies on LogLevel being declared in rising severity.
    if (s.consoleEnabled && s.silenced == 0 && level >= s.consoleLevel) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids start at 1 and count up, so a removed sink's id isn't handed out again.
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture(bool silenceConsole) : _silenced(silenceConsole) {
    // The sink holds this object's address, which is why LogCapture can't be copied.
    _sink = Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
    if (_silenced) State().silenced++;
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
    if (_silenced) State().silenced--;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const auto& e : _entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : _entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : _entries)
        n += e.level == level;
    return n;
}

}  // namespace engine
