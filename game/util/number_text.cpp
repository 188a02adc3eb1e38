/*
 * Formats numbers by rounding their shortest decimal text digit by digit, not by binary
 * arithmetic. The public methods choose the places and whether trailing zeros go; Format handles
 * sign and non-finite values and calls RoundDigits on the magnitude. The separator is looked up at
 * each call, so a change of it shows in the next text.
 */
#include "game/util/number_text.h"

#include <cmath>
#include <string_view>

#include "engine/core/float_text.h"
#include "engine/services/localization.h"

namespace zorvik {

namespace {

// Set by SetDecimalSeparator; empty: the language's.
std::string g_separator;

// Adds one to the last digit of a string of decimal digits, carrying as far as needed.
void Increment(std::string& digits) {
    // "199" becomes "200". For "99" every digit turns to 0, the loop runs out and a leading 1
    // makes "100".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] < '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Rounds the decimal text of a non-negative number to `decimals` places, half away from zero;
// returns the whole and fraction parts.
std::pair<std::string, std::string> RoundDigits(const std::string& text, int decimals) {
    const std::size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    // A shorter fraction is not padded: "2.5" at three places stays "2.5".
    if (int(fraction.size()) > decimals) {
        // The first dropped digit decides: "2.675" at two places gives "2.68", though the nearest
        // double lies slightly below 2.675.
        const bool up = fraction[std::size_t(decimals)] >= '5';
        fraction.resize(std::size_t(decimals));
        if (up) {
            std::string all = whole + fraction;
            Increment(all);
            // Split from the end because a carry can lengthen the whole part: "9.96" at one place
            // is "99", then "100", giving "10" and "0".
            whole = all.substr(0, all.size() - fraction.size());
            fraction = all.substr(all.size() - fraction.size());
        }
    }
    return {whole, fraction};
}

template <class F>
std::string Format(F value, int decimals, bool trimZeros) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    auto [whole, fraction] = RoundDigits(float_text::ShortestFixed(std::fabs(value)), decimals);
    // Trimmed after rounding, which can create zeros: "1.996" at two places is "2.00" and shows as
    // "2".
    if (trimZeros)
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    // A value that rounds to zero shows no sign: -0.2 is "0", not "-0".
    std::string text = value < 0 && !zero ? "-" : "";
    text += whole;
    if (!fraction.empty()) text += NumberText::DecimalSeparator() + fraction;
    return text;
}

}  // namespace

std::string NumberText::Whole(float value) {
    return Format(value, 0, false);
}
std::string NumberText::Whole(double value) {
    return Format(value, 0, false);
}

std::string NumberText::UpToDecimals(float value, int maxDecimals) {
    return Format(value, maxDecimals < 0 ? 0 : maxDecimals, true);
}
std::string NumberText::UpToDecimals(double value, int maxDecimals) {
    return Format(value, maxDecimals < 0 ? 0 : maxDecimals, true);
}

std::string NumberText::General(float value) {
    // Handled first, as infinity would otherwise pass the 1e15 test and take the scientific
    // branch.
    if (std::isnan(value) || std::isinf(value)) return Format(value, 0, false);
    const float magnitude = std::fabs(value);
    // Zero is excluded, since it is also below 1e-4 but should read "0".
    if (magnitude != 0 && (magnitude < 1e-4f || magnitude >= 1e15f)) {
        std::string text = float_text::ShortestScientific(value);
        if (const std::size_t dot = text.find('.'); dot != std::string::npos)
            text.replace(dot, 1, DecimalSeparator());
        return text;
    }
    // A float's shortest text has at most 9 significant digits, so from 1e-4 up 64 places never
    // round anything away.
    return Format(value, 64, true);
}

const std::string& NumberText::DecimalSeparator() {
    return g_separator.empty() ? Localization::DecimalSeparator() : g_separator;
}

void NumberText::SetDecimalSeparator(std::string separator) {
    g_separator = std::move(separator);
}

}  // namespace zorvik
