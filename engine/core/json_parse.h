#pragma once
// Parsing JSON that people write. The library's own parser throws on a number beyond the range of
// a double (1e400) and quietly keeps the last of two equal keys; this one never throws, refuses a
// key given twice in one object naming both places, and says where every failure is: the line and
// column, and the member path ("levels[3].stages") of the value it was reading.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zorvik {

struct JsonParseError {
    // The member path of the value where reading stopped; empty for the document as a whole.
    std::string path;
    std::string message;
};

class JsonParse {
public:
    // Deeper nesting than any authored file needs is refused, so that no later reader recurses
    // without bound.
    static constexpr int kMaxDepth = 64;

    // The document, or nothing with `error` set.
    static std::optional<nlohmann::json> Parse(std::string_view text, JsonParseError& error);
    // "line 3, column 7" of a byte offset (both counted from 1).
    static std::string Position(std::string_view text, std::size_t byte);
};

}  // namespace zorvik
