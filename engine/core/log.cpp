/*
 * Drops messages below a minimum level and sends the rest to one sink or, when the sink is empty,
 * to stderr. Level and sink sit in one process-wide state, built on first use, so the environment
 * is read once. A capture replaces both and its destructor puts them back, so nested captures must
 * end in reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zorvik {

namespace {

// The match is exact and case-sensitive: "DEBUG" gives Info.
LogLevel LevelFromEnvironment() {
    const char* value = std::getenv("ZORVIK_LOG");
    if (!value) return LogLevel::Info;
    if (std::strcmp(value, "debug") == 0) return LogLevel::Debug;
    if (std::strcmp(value, "warning") == 0) return LogLevel::Warning;
    if (std::strcmp(value, "error") == 0) return LogLevel::Error;
    return LogLevel::Info;
}

struct LogState {
    LogLevel minimum = LevelFromEnvironment();
    Log::Sink sink;
};

LogState& State() {
    // Built at the first call, so logging from another file's static initialiser finds it ready.
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    LogState& state = State();
    if (level < state.minimum) return;
    if (state.sink) {
        state.sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LevelName(level).data(), message.c_str());
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

LogLevel Log::MinimumLevel() { return State().minimum; }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

LogCapture::LogCapture() : _previousLevel(Log::MinimumLevel()) {
    Log::SetMinimumLevel(LogLevel::Debug);
    // The sink holds this capture's address, so it must be gone before the capture is.
    _previous = Log::SetSink([this](LogLevel level, const std::string& text) {
        _lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
    Log::SetMinimumLevel(_previousLevel);
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    // A line adds 1 however often the fragment occurs in it.
    for (const Line& line : _lines) n += line.text.find(fragment) != std::string::npos;
    return n;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : _lines) n += line.level == level;
    return n;
}

}  // namespace zorvik
