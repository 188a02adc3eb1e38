#pragma once
// The game's countdown text: "19h 5m" from one hour up, "59m 59s" below it. A time already past
// reads as "0m 0s", never negative.

#include <string>

#include "engine/core/clock.h"

namespace zorvik {

std::string CountdownText(TimeSpan left);

}  // namespace zorvik
