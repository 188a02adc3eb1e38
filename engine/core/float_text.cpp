#include "engine/core/float_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zorvik::float_text {

namespace {

template <class F>
F ReadBack(const char* text) {
    if constexpr (sizeof(F) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// "%.*e" or "%.*f": literal patterns, which the compiler checks.
int Print(std::vector<char>& buffer, char conversion, int precision, double value) {
    return conversion == 'e'
               ? std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, value)
               : std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, value);
}

// printf with `conversion` at growing precision until the text reads back as `value`.
template <class F>
std::string Shortest(F value, char conversion, int maxPrecision) {
    std::vector<char> buffer(512);
    std::string text;
    for (int precision = 0; precision <= maxPrecision; ++precision) {
        int length = Print(buffer, conversion, precision, double(value));
        if (length >= int(buffer.size())) {
            buffer.resize(std::size_t(length) + 1);
            length = Print(buffer, conversion, precision, double(value));
        }
        text.assign(buffer.data(), std::size_t(length > 0 ? length : 0));
        if (!std::isfinite(value) || ReadBack<F>(text.c_str()) == value) return text;
    }
    return text;
}

bool IsPlainDecimal(std::string_view text) {
    if (text.empty()) return false;
    std::size_t at = text[0] == '-' ? 1 : 0;
    if (at >= text.size()) return false;
    // strtod would also take spaces, a plus sign, hexadecimal, "inf" and "nan".
    const char first = text[at];
    if (!(first >= '0' && first <= '9') && first != '.') return false;
    if (text.size() > at + 1 && first == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X'))
        return false;
    return true;
}

template <class F>
bool ParseAs(std::string_view text, F& out) {
    if (!IsPlainDecimal(text)) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    F value{};
    if constexpr (sizeof(F) == sizeof(float)) {
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    if (end != copy.c_str() + copy.size()) return false;
    // Beyond the range: strtod gives HUGE_VAL and ERANGE. A tiny value that rounds to a
    // subnormal or zero also sets ERANGE but is a fine reading.
    if (errno == ERANGE && std::isinf(value)) return false;
    out = value;
    return true;
}

}  // namespace

// A float needs at most 112 fraction digits (its smallest subnormal), a double 1074; both are
// exact in printf, so the search always ends.
std::string ShortestFixed(float value) {
    return Shortest(value, 'f', 150);
}
std::string ShortestFixed(double value) {
    return Shortest(value, 'f', 1100);
}
std::string ShortestScientific(float value) {
    return Shortest(value, 'e', 9);
}

bool Parse(std::string_view text, float& out) {
    return ParseAs(text, out);
}
bool Parse(std::string_view text, double& out) {
    return ParseAs(text, out);
}

}  // namespace zorvik::float_text
