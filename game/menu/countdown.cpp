/*
 * Turns a remaining time into text of two units, dropping fractions of a second: 3599999 ms reads
 * "59m 59s".
 */
#include "game/menu/countdown.h"

namespace zorvik {

std::string CountdownText(TimeSpan left) {
    const long long seconds = left.TotalMilliseconds() > 0 ? left.TotalMilliseconds() / 1000 : 0;
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + "h " + std::to_string(seconds / 60 % 60) + "m";
    return std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s";
}

}  // namespace zorvik
