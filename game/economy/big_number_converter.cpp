/*
 * Shortens an amount by finding its power of ten, picking the suffix whose band of three powers
 * holds it, and dividing by the power that suffix stands for. One table supplies both the bands
 * and the suffix names.
 */
#include "game/economy/big_number_converter.h"

#include <array>
#include <cmath>

#include "game/util/number_text.h"

namespace zorvik {

namespace {

using Prefix = BigNumberConverter::BigNumberPrefix;

struct Member {
    Prefix value;
    std::string_view name;
};

// In ascending order of value.
constexpr std::array<Member, 11> kMembers{{{Prefix::N, "N"},
                                           {Prefix::K, "K"},
                                           {Prefix::M, "M"},
                                           {Prefix::B, "B"},
                                           {Prefix::T, "T"},
                                           {Prefix::Qa, "Qa"},
                                           {Prefix::Qi, "Qi"},
                                           {Prefix::Sex, "Sex"},
                                           {Prefix::Sep, "Sep"},
                                           {Prefix::Oct, "Oct"},
                                           {Prefix::Non, "Non"}}};

// The number of whole decimal digits minus one; negative amounts have no logarithm and count as 0.
int Exponent(float number) {
    // Zero is caught here too: its logarithm is minus infinity, which cannot be converted to an
    // int.
    if (number <= 0) return 0;
    return int(std::trunc(std::log10(double(number))));
}

}  // namespace

std::string_view BigNumberConverter::NameOf(BigNumberPrefix member) {
    for (const Member& m : kMembers)
        if (m.value == member) return m.name;
    return {};
}

std::string BigNumberConverter::ConvertBigNumber(float number, std::string_view prefix) {
    if (std::isnan(number) || std::isinf(number)) return {};
    if (number > -1000 && number < 1000) return std::string(prefix) + NumberText::Whole(number);
    const int e = Exponent(number);
    for (const Member& member : kMembers) {
        const int p = int(member.value);
        // For 1500000 e is 6: K covers 3 to 5 and is passed over, M covers 6 to 8 and matches,
        // which gives 1.5M. A negative amount has e 0 and so matches N.
        if (e < p || e >= p + 3) continue;
        const float scaled = number / std::pow(10.0f, float(p));
        std::string text = std::string(prefix) + NumberText::UpToDecimals(scaled, 2);
        if (p != 0) text += member.name;
        return text;
    }
    // Reached when e is 33 or more, past the last band.
    return {};
}

}  // namespace zorvik
