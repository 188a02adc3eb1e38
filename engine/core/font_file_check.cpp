/*
 * Reads a font's table directory as big-endian numbers and refuses the file at the first size or
 * offset that does not fit. CheckFontFile works from the outside in: header, directory, the extent
 * of each table, then the contents of the ones it needs, because later stages use offsets that
 * earlier ones have bounded. Bytes does not own the data and its readers test nothing, so callers
 * need Has or a length test first. Fonts with CFF outlines pass before the glyph index is looked
 * at.
 */
#include "engine/core/font_file_check.h"

#include <cstdint>
#include <cstring>

namespace zorvik {

namespace {

class Bytes {
public:
    Bytes(const unsigned char* data, std::size_t size) : _data(data), _size(size) {}
    bool Has(std::uint64_t at, std::uint64_t count) const {
        // Comparing with the remainder avoids a sum that could wrap, and testing `at` first keeps
        // the subtraction from going below zero. With 100 bytes, at 96 and count 8, 8 <= 4 fails.
        return at <= _size && count <= _size - at;
    }
    std::uint32_t U16(std::uint64_t at) const {
        // High byte first, as font files store numbers: 0x01 0x02 reads as 258.
        return std::uint32_t(_data[at] << 8 | _data[at + 1]);
    }
    std::uint32_t U32(std::uint64_t at) const { return U16(at) << 16 | U16(at + 2); }
    bool Tag(std::uint64_t at, const char* tag) const {
        return std::memcmp(_data + at, tag, 4) == 0;
    }

private:
    const unsigned char* _data;
    std::size_t _size;
};

struct Table {
    std::uint64_t offset = 0, length = 0;
    bool found = false;
};

// Returns false so that a refusal is a single return statement; a null `why` is allowed.
bool Fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}

// The subtables of 'cmap' that stb_truetype may pick, each inside the table with its own length.
bool CharacterMapsFit(const Bytes& b, const Table& cmap) {
    if (cmap.length < 4) return false;
    const std::uint32_t count = b.U16(cmap.offset + 2);
    // A 4-byte header, then 8 bytes per record: 2 records need 20 bytes.
    if (4 + 8ull * count > cmap.length) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = cmap.offset + b.U32(cmap.offset + 4 + 8ull * i + 4);
        // The table's end as a position in the file, not a count of bytes remaining.
        const std::uint64_t left = cmap.offset + cmap.length;
        if (at + 4 > left) return false;
        const std::uint32_t format = b.U16(at);
        std::uint64_t length = 0;
        if (format == 0 || format == 2 || format == 4 || format == 6) {
            length = b.U16(at + 2);
        } else if (format == 12 || format == 13) {
            if (at + 8 > left) return false;
            length = b.U32(at + 4);
        } else {
            continue;  // never read
        }
        if (length < 4 || at + length > left) return false;
        if (format == 4 && length < 16 + 8ull * (b.U16(at + 6) / 2)) return false;
        if ((format == 12 || format == 13) && (length < 16 || 16 + 12ull * b.U32(at + 12) > length))
            return false;
    }
    return true;
}

}  // namespace

bool CheckFontFile(const unsigned char* data, std::size_t size, std::string* why) {
    const Bytes b(data, size);
    if (!data || !b.Has(0, 12)) return Fail(why, "too short for a font");
    std::uint64_t face = 0;
    if (b.Tag(0, "ttcf")) {
        if (!b.Has(0, 16) || b.U32(8) == 0) return Fail(why, "a font collection without fonts");
        // Only the first font's offset is followed. Table offsets inside a collection count from
        // the start of the file, so `face` is added to directory positions but not to them.
        face = b.U32(12);
        if (!b.Has(face, 12)) return Fail(why, "a font collection whose first font is missing");
    }
    const bool trueType = b.U32(face) == 0x00010000 || b.Tag(face, "true");
    if (!trueType && !b.Tag(face, "OTTO")) return Fail(why, "not a TrueType or OpenType font");
    const std::uint32_t tables = b.U16(face + 4);
    // After this, find can read any 16-byte record without a test of its own.
    if (!b.Has(face + 12, 16ull * tables)) return Fail(why, "its table directory is cut short");
    auto find = [&](const char* tag) {
        Table table;
        for (std::uint32_t i = 0; i < tables; ++i) {
            const std::uint64_t record = face + 12 + 16ull * i;
            if (!b.Tag(record, tag)) continue;
            table = {b.U32(record + 8), b.U32(record + 12), true};
            break;
        }
        return table;
    };
    // Covers every entry, used or not, and must precede the first read through a table's offset.
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::uint64_t record = face + 12 + 16ull * i;
        if (!b.Has(b.U32(record + 8), b.U32(record + 12)))
            return Fail(why, "a table runs past the end of the file");
    }
    const Table cmap = find("cmap"), head = find("head"), hhea = find("hhea"), hmtx = find("hmtx"),
                maxp = find("maxp");
    if (!cmap.found || !head.found || !hhea.found || !hmtx.found)
        return Fail(why, "a table text needs is missing (cmap, head, hhea or hmtx)");
    // These minimums cover the reads below: offset 50 in head, and the two bytes at 34 in hhea,
    // which end at 36.
    if (head.length < 54 || hhea.length < 36)
        return Fail(why, "its head or hhea table is cut short");
    const std::uint32_t metrics = b.U16(hhea.offset + 34);
    if (metrics == 0 || 4ull * metrics > hmtx.length)
        return Fail(why, "its horizontal metrics are cut short");
    if (!CharacterMapsFit(b, cmap)) return Fail(why, "a character map runs past its table");
    if (!trueType) return true;  // outlines in CFF
    const Table loca = find("loca"), glyf = find("glyf");
    if (!loca.found || !glyf.found || !maxp.found || maxp.length < 6)
        return Fail(why, "its glyph tables are missing (loca, glyf or maxp)");
    const std::uint64_t glyphs = b.U16(maxp.offset + 4);
    const bool longOffsets = b.U16(head.offset + 50) != 0;
    // The index has one entry more than there are glyphs, the last marking the end: 3 glyphs take
    // 8 bytes with short offsets, 16 with long ones.
    if ((glyphs + 1) * (longOffsets ? 4 : 2) > loca.length)
        return Fail(why, "its glyph index is cut short");
    std::uint64_t previous = 0;
    for (std::uint64_t g = 0; g <= glyphs; ++g) {
        // Short entries hold half the offset, so a stored 50 means byte 100.
        const std::uint64_t at =
            longOffsets ? b.U32(loca.offset + 4 * g) : 2ull * b.U16(loca.offset + 2 * g);
        // Offsets may repeat (an empty glyph) but not fall, or a glyph's length would come out
        // negative.
        if (at < previous || at > glyf.length)
            return Fail(why, "its glyph index points outside the glyphs");
        previous = at;
    }
    return true;
}

}  // namespace zorvik
