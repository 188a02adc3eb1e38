#pragma once
// Authored lists written as text ("3, 1, 4", "straight_2"): trimming and splitting them.

#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// Without the spaces, tabs and line breaks at either end.
std::string Trim(std::string_view text);
// The parts between the separators, empty ones kept (as the author wrote them).
std::vector<std::string> SplitAt(std::string_view text, char separator);

}  // namespace zorvik
