#pragma once
// The countdown on the retention features' buttons and popups: whole hours and minutes from one
// hour up ("19h 5m"), whole minutes and seconds below ("59m 59s", "0m 7s"). Fractions of a second
// are cut off, and a time already over reads "0m 0s", never a negative count.

#include <string>

namespace zorvik {

std::string CountdownText(double seconds);

}  // namespace zorvik
