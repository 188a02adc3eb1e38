/*
 * Converts between UTF-8 and code points, and steps through text by character using byte offsets.
 * All reading goes through DecodeAt, whose length is at least 1, so the loops end even on
 * malformed text.
 */
#include "engine/ui/utf8.h"

namespace zorvik::utf8 {

namespace {

// The code point at `i` and its length; malformed input gives U+FFFD and length 1.
CodePoint DecodeAt(std::string_view text, int i) {
    // Bytes are made unsigned because plain char may be negative, which would upset the
    // comparisons and shifts.
    const auto byte = [&](int k) { return static_cast<unsigned char>(text[std::size_t(k)]); };
    const int size = int(text.size());
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) return {lead, i, 1};
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        value = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        value = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {0xfffd, i, 1};
    }
    if (i + length > size) return {0xfffd, i, 1};
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return {0xfffd, i, 1};
        // Each following byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte(i + k) & 0x3f);
    }
    // Indexed by length, this rejects values written with more bytes than needed: C0 80 decodes to
    // 0, below the 0x80 that two bytes require.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return {0xfffd, i, 1};
    return {value, i, length};
}

}  // namespace

std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> out;
    // Each code point uses at least one byte, so this is always enough room.
    out.reserve(text.size());
    for (int i = 0; i < int(text.size());) {
        const CodePoint c = DecodeAt(text, i);
        out.push_back(c);
        i += c.byteLength;
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    // Surrogates and values past the Unicode range are written as U+FFFD.
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = 0xfffd;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

// An index inside a character gives that character's own start.
int Previous(std::string_view text, int byteIndex) {
    if (byteIndex <= 0) return 0;
    if (byteIndex > int(text.size())) byteIndex = int(text.size());
    int previous = 0;
    for (int i = 0; i < byteIndex;) {
        previous = i;
        i += DecodeAt(text, i).byteLength;
    }
    return previous;
}

int Next(std::string_view text, int byteIndex) {
    if (byteIndex < 0) return 0;
    if (byteIndex >= int(text.size())) return int(text.size());
    // Walk from the start so an index inside a character still lands on a boundary.
    for (int i = 0; i < int(text.size());) {
        const int next = i + DecodeAt(text, i).byteLength;
        // With "aé" and index 2, inside the é, the walk passes 1 and returns 3.
        if (i >= byteIndex || next > byteIndex) return next;
        i = next;
    }
    return int(text.size());
}

int Length(std::string_view text) {
    return int(Decode(text).size());
}

std::string Truncate(std::string_view text, int count) {
    if (count <= 0) return {};
    const std::vector<CodePoint> points = Decode(text);
    if (count >= int(points.size())) return std::string(text);
    // Cuts where the first dropped character begins, so no character is split.
    return std::string(text.substr(0, std::size_t(points[std::size_t(count)].byteIndex)));
}

}  // namespace zorvik::utf8
