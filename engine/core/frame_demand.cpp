/*
 * Folds requests into two sticky motion flags and the earliest timer, so their order does not
 * matter.
 */
#include "engine/core/frame_demand.h"

#include <algorithm>
#include <utility>

namespace zorvik {

void FrameDemand::AddMotion(bool ambient) {
    if (ambient) {
        _ambient = true;
    } else {
        _moving = true;
    }
}

void FrameDemand::AddTimer(double seconds) {
    // Overdue times count as 0: timers of 5 and -2 leave 0.
    _nextTimer = std::min(_nextTimer, std::max(seconds, 0.0));
}

void FrameDemand::Merge(const FrameDemand& other) {
    _moving = _moving || other._moving;
    _ambient = _ambient || other._ambient;
    _nextTimer = std::min(_nextTimer, other._nextTimer);
}

FrameDemand& FrameDemand::Pending() {
    static FrameDemand pending;
    return pending;
}

FrameDemand FrameDemand::TakeRequests() {
    // Reading and resetting together keeps a request from being reported twice.
    return std::exchange(Pending(), FrameDemand{});
}

}  // namespace zorvik
