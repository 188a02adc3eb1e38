#pragma once
// The debug log: one line per message on stderr, with a level. Tests capture it.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <class... Parts>
    static void Debug(const Parts&... parts) { Write(LogLevel::Debug, Join(parts...)); }
    template <class... Parts>
    static void Info(const Parts&... parts) { Write(LogLevel::Info, Join(parts...)); }
    template <class... Parts>
    static void Warning(const Parts&... parts) { Write(LogLevel::Warning, Join(parts...)); }
    template <class... Parts>
    static void Error(const Parts&... parts) { Write(LogLevel::Error, Join(parts...)); }

    static void Write(LogLevel level, const std::string& message);
    // Messages below this level are dropped (default Info; ZORVIK_LOG=debug lowers it).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Replaces the stderr sink; an empty sink restores it. Returns the previous one.
    static Sink SetSink(Sink sink);
    static std::string_view LevelName(LogLevel level);

    template <class... Parts>
    static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

// Collects every message written while it lives, and keeps them off stderr.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return _lines; }
    // How many captured lines contain `fragment` (at `level` or any level when omitted).
    int Count(std::string_view fragment) const;
    int Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
    LogLevel _previousLevel;
};

}  // namespace zorvik
