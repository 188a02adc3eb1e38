#pragma once
// Numbers as the player reads them: rounded half away from zero on the decimal digits the number
// shows (1.005 rounds to 1.01, as a person expects), with the device language's decimal separator.

#include <concepts>
#include <string>

namespace zorvik {

class NumberText {
public:
    // Rounded to a whole number, no group separators: 12.6 gives "13". A float is rounded on its
    // own shortest digits, not on those of the double it widens to.
    static std::string Whole(float value);
    static std::string Whole(double value);
    template <std::integral I>
    static std::string Whole(I value) {
        return Whole(double(value));
    }
    // At most `maxDecimals` decimals, trailing zeros and a bare separator dropped: 1.50 gives
    // "1.5", 2.00 gives "2".
    static std::string UpToDecimals(float value, int maxDecimals);
    static std::string UpToDecimals(double value, int maxDecimals);
    // The shortest text that reads back as the same float: 1.5 gives "1.5", 2 gives "2".
    static std::string General(float value);

    // The current language's separator, unless one is set here (an empty one follows the
    // language again).
    static const std::string& DecimalSeparator();
    static void SetDecimalSeparator(std::string separator);
};

}  // namespace zorvik
