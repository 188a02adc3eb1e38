/*
 * Converts between calendar fields and a count of milliseconds since 1970, and keeps the one clock
 * the whole process shares. Each DateTime field is worked out on demand from the count, by way of
 * a day number. The clock either follows the system's local time plus a skipped span, or stands at
 * a fixed time that moves only when told to. Setting or advancing it fixes it, and UseSystem lets
 * it run again.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace zorvik {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian), after Howard Hinnant.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day comes last; January and February belong to
    // the year before.
    y -= m <= 2;
    // An era is 400 years, rounded down for negative years too: year -1 gives era -1 and year 399
    // within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // The day of the year from 1 March: for 1 April the month term is (153 * 1 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 1 March of year 0 and 1970-01-01.
    return era * 146097 + std::int64_t(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of DaysFromCivil, with the same eras and March-based years.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 gives the right year even
    // on an era's last day.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Months 0 to 9 are March to December; 10 and 11 are January and February, which take the next
    // calendar year below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Plain division rounds towards zero, which would put times before 1970 in the wrong day: -1 /
// 1000 is 0, but this gives -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The month must be 1..12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

struct ClockState {
    bool fixed = false;
    DateTime now;
    // How far the running clock is ahead of the system's.
    TimeSpan skipped;
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemNow() {
    using namespace std::chrono;
    const auto utc = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t utcMs = duration_cast<milliseconds>(utc.time_since_epoch()).count();
    // Adding the zone's offset to the count makes the field getters yield local wall time.
    return DateTime::FromUnixMilliseconds(utcMs + std::int64_t(local.tm_gmtoff) * 1000);
}

}  // namespace

DateTime DateTime::Make(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
    // Normalise the month first so that month 13 is January of the next year.
    std::int64_t y = year + FloorDiv(month - 1, 12);
    // Month 0 floors to -1 year and comes out as 12, December of the year before.
    const unsigned m = unsigned(month - 1 - FloorDiv(month - 1, 12) * 12 + 1);
    // Day and time parts are simply added, so values out of range carry over: day 0 is the last
    // day of the previous month.
    const std::int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
    const std::int64_t ms = days * kMsPerDay + std::int64_t(hour) * 3600000 +
                            std::int64_t(minute) * 60000 + std::int64_t(second) * 1000 +
                            millisecond;
    return DateTime(ms);
}

int DateTime::Year() const {
    return int(CivilFromDays(FloorDiv(_ms, kMsPerDay)).year);
}
int DateTime::Month() const {
    return int(CivilFromDays(FloorDiv(_ms, kMsPerDay)).month);
}
int DateTime::Day() const {
    return int(CivilFromDays(FloorDiv(_ms, kMsPerDay)).day);
}
// The remainder is taken from a floored day, so it is never negative: one millisecond before 1970
// is hour 23.
int DateTime::Hour() const {
    return int((_ms - FloorDiv(_ms, kMsPerDay) * kMsPerDay) / 3600000);
}
int DateTime::Minute() const {
    return int((_ms - FloorDiv(_ms, 3600000) * 3600000) / 60000);
}
int DateTime::Second() const {
    return int((_ms - FloorDiv(_ms, 60000) * 60000) / 1000);
}
int DateTime::Millisecond() const {
    return int(_ms - FloorDiv(_ms, 1000) * 1000);
}

int DateTime::DayOfWeek() const {
    const std::int64_t days = FloorDiv(_ms, kMsPerDay);
    // The remainder is -6..6, and adding 11 keeps it positive before the second one. Day 0 gives
    // 4, so Sunday is 0.
    return int((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
}

DateTime DateTime::Date() const {
    return DateTime(FloorDiv(_ms, kMsPerDay) * kMsPerDay);
}

// Milliseconds are dropped, so parsing the text gives back the whole second.
std::string DateTime::ToInvariantString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(),
                  Hour(), Minute(), Second());
    return text;
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    // Exactly "MM/dd/yyyy HH:mm:ss": 19 characters, digits where digits belong.
    static constexpr std::string_view shape = "00/00/0000 00:00:00";
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t count) {
        int n = 0;
        for (std::size_t i = at; i < at + count; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    const int month = number(0, 2), day = number(3, 2), year = number(6, 4);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // The month is tested first because DaysInMonth relies on it.
    if (month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return Make(year, month, day, hour, minute, second);
}

DateTime Clock::Now() {
    return State().fixed ? State().now : SystemNow() + State().skipped;
}

void Clock::Set(DateTime now) {
    State().fixed = true;
    State().now = now;
}

void Clock::Advance(TimeSpan span) {
    if (!State().fixed) Set(SystemNow());
    State().now = State().now + span;
}

// Keeps the mode as it is: a fixed clock jumps, a running one goes on with a larger lead over the
// system.
void Clock::Skip(TimeSpan span) {
    if (State().fixed)
        State().now = State().now + span;
    else
        State().skipped = State().skipped + span;
}

// Zero for a fixed clock, whose skips go straight into its time.
TimeSpan Clock::Skipped() {
    return State().fixed ? TimeSpan() : State().skipped;
}

void Clock::UseSystem() {
    State().fixed = false;
    State().skipped = TimeSpan();
}

bool Clock::IsFixed() {
    return State().fixed;
}

}  // namespace zorvik
