#pragma once
// Shortest round-trip text of floating-point numbers, and reading them back, through the C
// library's printf and strtod. Every platform takes this one path (the WebAssembly toolchain's
// libc++ has no floating-point to_chars or from_chars), so a number reads the same everywhere.

#include <string>
#include <string_view>

namespace zorvik::float_text {

// The fewest fraction digits in fixed notation that read back as exactly `value` ("0.1", "250",
// "1e-05" never). For finite values; the sign is kept.
std::string ShortestFixed(float value);
std::string ShortestFixed(double value);
// The fewest mantissa digits in scientific notation that read back as exactly `value` ("1e-05",
// "1.5e+20").
std::string ShortestScientific(float value);

// The whole of `text` as a number in plain or scientific decimal notation; false (and `out`
// untouched) for anything else: empty text, spaces, a leading '+', hexadecimal, trailing
// characters, or a value beyond the type's range.
bool Parse(std::string_view text, float& out);
bool Parse(std::string_view text, double& out);

}  // namespace zorvik::float_text
