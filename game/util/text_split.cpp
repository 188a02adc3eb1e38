/*
 * Both functions copy what they keep, so the results outlive the viewed text.
 */
#include "game/util/text_split.h"

namespace zorvik {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text must leave here, as substr would throw on npos.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Splitting "3,,4" at ',' gives "3", "" and "4"; empty text gives one empty part.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace zorvik
