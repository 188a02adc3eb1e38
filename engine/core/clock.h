#pragma once
// Wall-clock dates. Game code asks Clock::Now() for the local date and time; tests set and move it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

// A length of time with millisecond resolution.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms); }
    static constexpr TimeSpan FromSeconds(double s) { return TimeSpan(std::int64_t(s * 1000.0)); }
    static constexpr TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
    static constexpr TimeSpan Make(int hours, int minutes, int seconds) {
        return TimeSpan((std::int64_t(hours) * 3600 + minutes * 60 + seconds) * 1000);
    }

    constexpr std::int64_t TotalMilliseconds() const { return _ms; }
    constexpr double TotalSeconds() const { return double(_ms) / 1000.0; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
    constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }
    // The whole components, as a clock face shows them (truncated toward zero).
    constexpr int Days() const { return int(_ms / 86400000); }
    constexpr int Hours() const { return int(_ms / 3600000 % 24); }
    constexpr int Minutes() const { return int(_ms / 60000 % 60); }
    constexpr int Seconds() const { return int(_ms / 1000 % 60); }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a._ms + b._ms); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a._ms - b._ms); }
    friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a._ms); }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    constexpr explicit TimeSpan(std::int64_t ms) : _ms(ms) {}
    std::int64_t _ms = 0;
};

// A local wall-clock date and time (no time zone attached), millisecond resolution.
class DateTime {
public:
    constexpr DateTime() = default;
    // Month 1..12, day 1..31. Out-of-range values roll over (day 32 of January is February 1).
    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);
    static constexpr DateTime FromUnixMilliseconds(std::int64_t ms) { return DateTime(ms); }
    constexpr std::int64_t UnixMilliseconds() const { return _ms; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // the same day at midnight

    DateTime operator+(TimeSpan span) const { return DateTime(_ms + span.TotalMilliseconds()); }
    DateTime operator-(TimeSpan span) const { return DateTime(_ms - span.TotalMilliseconds()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromMilliseconds(_ms - other._ms); }
    DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
    DateTime AddHours(double h) const { return *this + TimeSpan::FromHours(h); }
    DateTime AddDays(double d) const { return *this + TimeSpan::FromDays(d); }
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

    // The invariant text form "MM/dd/yyyy HH:mm:ss" used for every stored date.
    std::string ToInvariantString() const;
    // Reads the invariant form back; anything else (or an impossible date) gives nothing.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

private:
    constexpr explicit DateTime(std::int64_t ms) : _ms(ms) {}
    std::int64_t _ms = 0;  // milliseconds since 1970-01-01 00:00 of the local wall clock
};

class Clock {
public:
    // The local wall-clock now: the system's, or the one a test set.
    static DateTime Now();
    // Freezes the clock at `now` (tests); it moves only through Advance from then on.
    static void Set(DateTime now);
    static void Advance(TimeSpan span);
    // Moves the clock on by `span` and lets it run on from there (the developer console's way of
    // reaching tomorrow's rewards); a clock frozen by a test moves as with Advance.
    static void Skip(TimeSpan span);
    // How far a running clock was skipped ahead of the system's.
    static TimeSpan Skipped();
    // Back to the system clock.
    static void UseSystem();
    static bool IsFixed();
};

}  // namespace zorvik
