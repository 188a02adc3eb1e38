// A font file is looked over before stb_truetype reads it: the fonts the game uses pass, and a
// file cut short, damaged where the reader follows an offset, or not a font at all is refused
// without a byte read outside it (the sanitised build would stop at any such read).

#include "engine/core/font_file_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace zorvik {
namespace {

using Bytes = std::vector<unsigned char>;

// Where these files sit depends on the system's font packages, so the test that walks the list
// skips those that are absent.
const char* const kFonts[] = {
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
};

// A file that cannot be opened gives an empty result, not an error; SetUp relies on this to tell
// that the font is absent.
Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Checked from a buffer of exactly its size, so that a read past the end is one past the block.
bool Check(const Bytes& bytes, std::string* why = nullptr) {
    // An empty input still gets one byte of storage, though the length passed on is zero.
    auto exact = std::make_unique<unsigned char[]>(bytes.size() + (bytes.empty() ? 1 : 0));
    std::copy(bytes.begin(), bytes.end(), exact.get());
    return CheckFontFile(exact.get(), bytes.size(), why);
}

// Font files store numbers with the high byte first, so they are put together by hand, whatever
// the byte order of the machine: the bytes 01 02 give 258. The caller must keep at + 1 inside the
// buffer.
std::uint32_t U16(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at] << 8 | b[at + 1]);
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return U16(b, at) << 16 | U16(b, at + 2);
}
// The inverse of U16; bits above the low sixteen are dropped.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v >> 8);
    b[at + 1] = std::uint8_t(v);
}
// The high half goes first, so 0x7fffffff is written as 7f ff ff ff.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xffff);
}
// Where the directory's record of `tag` starts (the font is a single face).
std::size_t Record(const Bytes& b, const char* tag) {
    // The table count is at byte 4. The 12-byte header is followed by 16-byte records, each with
    // its tag at 0, its offset at 8 and its length at 12; the tests below overwrite those fields.
    for (std::size_t i = 0; i < U16(b, 4); ++i)
        if (std::string(reinterpret_cast<const char*>(&b[12 + 16 * i]), 4) == tag)
            return 12 + 16 * i;
    // This marks the test as failed but does not stop it, so a position still has to be returned.
    ADD_FAILURE() << "no " << tag << " table";
    return 0;
}
// The offset in the record counts from the start of the file, so it serves directly as an index.
std::size_t TableAt(const Bytes& b, const char* tag) {
    return U32(b, Record(b, tag) + 8);
}

// Loads one intact font for each test to cut or damage. A skip in SetUp also keeps the test body
// from running, so the bodies can rely on font being filled.
class FontFileCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (font.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    Bytes font;
};

TEST_F(FontFileCheckTest, TheGamesFontsPass) {
    int checked = 0;
    for (const char* path : kFonts) {
        if (!std::filesystem::exists(path)) continue;
        std::string why;
        EXPECT_TRUE(Check(Read(path), &why)) << path << ": " << why;
        ++checked;
    }
    // Guards against a pass in which each path was skipped and nothing was checked.
    EXPECT_GT(checked, 0);
}

TEST_F(FontFileCheckTest, AFileCutShortIsRefused) {
    // The cuts fall before the header, inside it, right after it, within the second directory
    // record (12 + 16 + 12 = 40), in the data, and just before the end.
    for (const std::size_t length :
         {std::size_t(0), std::size_t(4), std::size_t(12), std::size_t(40), std::size_t(1000),
          font.size() / 2, font.size() - 4}) {
        std::string why;
        EXPECT_FALSE(Check(Bytes(font.begin(), font.begin() + std::ptrdiff_t(length)), &why))
            << length << " bytes";
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(FontFileCheckTest, DamageWhereTheReaderFollowsAnOffsetIsRefused) {
    // The text in said must appear in the reason given, so a refusal on other grounds does not
    // count as a pass.
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* said;
    };
    // Each damage changes a field that leads a reader elsewhere: an offset, a length or a count.
    // The length 0xfffffff0 is large enough that adding an offset to it in 32 bits could wrap
    // round to a small number and slip past a simple bounds test.
    const Case cases[] = {
        {"a table placed past the end",
         [](Bytes& b) { Put32(b, Record(b, "glyf") + 8, std::uint32_t(b.size())); },
         "past the end"},
        {"a table longer than the file",
         [](Bytes& b) { Put32(b, Record(b, "cmap") + 12, 0xfffffff0u); }, "past the end"},
        {"more tables than the directory holds", [](Bytes& b) { Put16(b, 4, 0xffff); },
         "cut short"},
        {"the character map table gone",
         [](Bytes& b) { std::copy_n("xxxx", 4, &b[Record(b, "cmap")]); }, "missing"},
        {"a character map placed outside its table",
         [](Bytes& b) { Put32(b, TableAt(b, "cmap") + 8, 0x7fffffffu); }, "character map"},
        {"more horizontal metrics than the table holds",
         [](Bytes& b) { Put16(b, TableAt(b, "hhea") + 34, 0xffff); }, "horizontal metrics"},
        {"more glyphs than the index holds",
         [](Bytes& b) { Put16(b, TableAt(b, "maxp") + 4, 0xffff); }, "glyph index"},
        {"a glyph past the glyph table",
         [](Bytes& b) {
             // This field of the head table tells whether glyph offsets take two or four bytes.
             // Entry 2 is therefore at byte 4 or byte 8 of loca. Short entries hold half the
             // offset, so 0xffff stands for 131070.
             const bool longOffsets = U16(b, TableAt(b, "head") + 50) != 0;
             const std::size_t loca = TableAt(b, "loca");
             if (longOffsets)
                 Put32(b, loca + 8, 0x7fffffffu);
             else
                 Put16(b, loca + 4, 0xffff);
         },
         "outside the glyphs"},
        {"not a font", [](Bytes& b) { std::fill(b.begin(), b.begin() + 64, 'x'); }, "not a"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the damages do not add up.
        Bytes damaged = font;
        c.damage(damaged);
        std::string why;
        EXPECT_FALSE(Check(damaged, &why)) << c.what;
        EXPECT_NE(why.find(c.said), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace
}  // namespace zorvik
