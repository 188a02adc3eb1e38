#pragma once
// Currency amounts in their short form: 1500 shows as 1.5K, 2000000 as 2M.

#include <string>
#include <string_view>

namespace zorvik {

class BigNumberConverter {
public:
    // Each member's value is the power of ten it stands for; its name is the suffix.
    enum class BigNumberPrefix {
        N = 0,
        K = 3,
        M = 6,
        B = 9,
        T = 12,
        Qa = 15,
        Qi = 18,
        Sex = 21,
        Sep = 24,
        Oct = 27,
        Non = 30,
    };

    // `prefix` goes in front (a currency sign, say). Amounts between -1000 and 1000 (exclusive)
    // are rounded to whole numbers; larger ones are scaled to the suffix of their thousands and
    // written with at most two decimals. The suffix is chosen before rounding, so 999999 gives
    // 1000K. Negative amounts from -1000 down keep every digit and no suffix. Amounts of 10^33
    // and above, and values that are not numbers, give no text.
    static std::string ConvertBigNumber(float number, std::string_view prefix);

    static std::string_view NameOf(BigNumberPrefix member);
};

}  // namespace zorvik
