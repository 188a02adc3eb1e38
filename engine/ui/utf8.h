#pragma once
// UTF-8 as the UI reads and edits it: whole code points, never half a character.

#include <string>
#include <string_view>
#include <vector>

namespace zorvik::utf8 {

struct CodePoint {
    char32_t value;
    int byteIndex;
    int byteLength;
};

// Every code point of `text`; a malformed byte reads as U+FFFD and is skipped alone.
std::vector<CodePoint> Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);
// Byte index of the code point before / after `byteIndex` (clamped to the text).
int Previous(std::string_view text, int byteIndex);
int Next(std::string_view text, int byteIndex);
int Length(std::string_view text);
// The first `count` code points.
std::string Truncate(std::string_view text, int count);

}  // namespace zorvik::utf8
