#include "game/retention/countdown_text.h"

#include <cstdint>

namespace zorvik {

std::string CountdownText(double seconds) {
    // 64 bits: a clock set decades back gives waits far beyond what an int holds.
    const std::int64_t secs = seconds > 0 && seconds < 9.0e15 ? std::int64_t(seconds) : 0;
    if (secs >= 3600)
        return std::to_string(secs / 3600) + "h " + std::to_string(secs / 60 % 60) + "m";
    return std::to_string(secs / 60) + "m " + std::to_string(secs % 60) + "s";
}

}  // namespace zorvik
