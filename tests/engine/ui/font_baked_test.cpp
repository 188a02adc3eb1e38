// Glyphs baked ahead: a font takes them from the file instead of baking, only from the font files
// they were made of, and a glyph baked later changes only its own rectangle of the atlas.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/font.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;

// Works with whatever UI fonts the machine has, so the tests compare fonts with each other and not
// with fixed numbers. Each test gets a directory of its own for the files it writes.
class FontBakedTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& path : Font::Candidates())
            if (fs::exists(path)) faces.push_back(path);
        // Skipping here also skips the test's body, but TearDown still runs, with dir left empty.
        if (faces.empty()) GTEST_SKIP() << "no UI font on this machine";
        // The test's name is part of the path, so the tests of this fixture do not overwrite each
        // other's files within a run.
        dir =
            fs::temp_directory_path() /
            ("zorvik-glyphs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a directory that is missing or cannot
        // be removed does not fail the test.
        fs::remove_all(dir, ec);
    }
    void AddFaces(Font& font) const {
        // Every font gets the same faces in the same order, so that a file saved by one can be
        // accepted by another. A failed ASSERT leaves only this helper; the calling test goes on.
        for (const std::string& face : faces) ASSERT_TRUE(font.AddFace(face));
    }
    // Bakes the characters in a font of its own, simply by asking for each glyph, and saves the
    // result. The returned path is the same on each call within a test, so a second call would
    // replace the first file.
    std::string Baked(const std::u32string& characters) const {
        Font font;
        AddFaces(font);
        for (char32_t c : characters) font.GetGlyph(c);
        const std::string path = (dir / "glyphs.bin").string();
        std::string error;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
        EXPECT_TRUE(font.SaveBaked(path, &error)) << error;
        return path;
    }

    std::vector<std::string> faces;
    fs::path dir;
};

TEST_F(FontBakedTest, LoadedGlyphsAreTheBakedOnesAndNeedNoBaking) {
    const std::string path = Baked(U"Level 12 é!");
    Font baked;
    AddFaces(baked);
    std::string error;
    ASSERT_TRUE(baked.LoadBaked(path, &error)) << error;
    Font fresh;
    AddFaces(fresh);
    // Read after loading, so the comparison at the end covers only the glyph requests in the loop.
    // One glyph baked there would change it.
    const unsigned long long version = baked.Texture().version;
    for (char32_t c : std::u32string(U"Level 12 é!")) {
        const Font::Glyph& a = baked.GetGlyph(c);
        const Font::Glyph& b = fresh.GetGlyph(c);
        EXPECT_EQ(a.advance, b.advance);
        EXPECT_EQ(a.boxMin, b.boxMin);
        EXPECT_EQ(a.boxMax, b.boxMax);
        EXPECT_EQ(a.visible, b.visible);
        // Glyphs with no picture have only their measurements to compare, no pixels.
        if (!a.visible) continue;
        // The same distance field, wherever each atlas keeps it.
        auto pixel = [](const Font& font, const Font::Glyph& g, int dx, int dy) {
            const UiTexture& t = font.Texture();
            // Texture coordinates are fractions of each font's own atlas, so they are turned back
            // into pixels first. The added half rounds to the nearest: 36.9999 must give 37, while
            // plain truncation would give 36.
            const int x = int(g.uvTopLeft.x * float(t.width) + 0.5f) + dx;
            const int y = int(g.uvTopLeft.y * float(t.height) + 0.5f) + dy;
            return t.pixels[std::size_t(y) * std::size_t(t.width) + std::size_t(x)];
        };
        // Compares eight pixels along the diagonal from the glyph's top left corner, a sample and
        // not the whole picture.
        for (int d = 0; d < 8; ++d) EXPECT_EQ(pixel(baked, a, d, d), pixel(fresh, b, d, d));
    }
    EXPECT_EQ(baked.Texture().version, version) << "nothing was baked while the text was laid out";
}

TEST_F(FontBakedTest, AGlyphBakedLaterChangesOnlyItsRectangle) {
    const std::string path = Baked(U"Play");
    Font font;
    AddFaces(font);
    ASSERT_TRUE(font.LoadBaked(path));
    // Taken after loading, so it stands for the atlas as it came from the file.
    const unsigned long long whole = font.Texture().wholeVersion;
    const Font::Glyph& added = font.GetGlyph(U'Q');
    ASSERT_TRUE(added.visible);
    const UiTexture& texture = font.Texture();
    EXPECT_EQ(texture.wholeVersion, whole) << "the atlas is not uploaded whole again";
    // Exactly one region: loading the file left none behind, and the new glyph added its own.
    ASSERT_EQ(texture.changes.size(), 1u);
    const UiTexture::Region& region = texture.changes.back();
    EXPECT_EQ(region.version, texture.version);
    // The region has to match where the glyph's texture coordinates point, and its size has to
    // match the glyph's box, which is measured in the same units as atlas pixels.
    EXPECT_EQ(region.x, int(added.uvTopLeft.x * float(texture.width) + 0.5f));
    EXPECT_EQ(region.y, int(added.uvTopLeft.y * float(texture.height) + 0.5f));
    EXPECT_EQ(region.width, int((added.boxMax.x - added.boxMin.x) + 0.5f));
    EXPECT_EQ(region.height, int((added.boxMax.y - added.boxMin.y) + 0.5f));
    EXPECT_TRUE(font.GetGlyph(U'P').visible) << "the baked glyphs stay";
    // P came with the file, so asking for it records no further change.
    EXPECT_EQ(texture.changes.size(), 1u);
}

TEST_F(FontBakedTest, AFileFromOtherFontsOrBrokenIsRefusedAndChangesNothing) {
    // With a single face, the faces of the first case would be the same as those the file was made
    // from, and the file would rightly load.
    if (faces.size() < 2) GTEST_SKIP() << "needs two font files";
    const std::string path = Baked(U"Gold");
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* what;
        std::string content;
        bool otherFaces;
    };
    const Case cases[] = {
        {"made from other font files", bytes, true},
        {"cut in the glyph table", bytes.substr(0, 200), false},
        {"cut in the atlas", bytes.substr(0, bytes.size() - 10), false},
        {"longer than it says", bytes + "x", false},
        {"not a glyph file", "hello", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        const std::string file = (dir / "case.bin").string();
        // The stream is a temporary, closed at the end of this statement, so the whole content is
        // on disk before LoadBaked reads it. Truncating matters because every case reuses the same
        // name.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        Font font;
        if (c.otherFaces) {
            // The file was made from all the faces; a font with just the last one has a different
            // set.
            ASSERT_TRUE(font.AddFace(faces.back()));
        } else {
            AddFaces(font);
        }
        const unsigned long long version = font.Texture().version;
        std::string error;
        EXPECT_FALSE(font.LoadBaked(file, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(font.GlyphCount(), 0u) << c.what;
        EXPECT_EQ(font.Texture().version, version) << c.what;
        // Comes last because it bakes, which would spoil the checks above on the glyph count and
        // the version.
        EXPECT_TRUE(font.GetGlyph(U'G').visible) << c.what << ": the font still bakes";
    }
}

TEST_F(FontBakedTest, AFaceCutShortIsRefusedWithItsReasonAndTheOthersStay) {
    const std::string cut = (dir / "cut.ttf").string();
    {
        std::ifstream in(faces.front(), std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), {});
        // Half of a real font file: the beginning is genuine, so the fault shows only when the
        // rest is missing. The temporary stream closes here, before AddFace opens the file.
        std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    }
    Font font;
    // The good faces go in first, so the refusal below happens to a font that already has
    // something to lose.
    AddFaces(font);
    std::string error;
    EXPECT_FALSE(font.AddFace(cut, &error));
    EXPECT_NE(error.find("not a font the game can read"), std::string::npos) << error;
    EXPECT_GT(font.GetGlyph(U'A').advance, 0);  // the faces already added still draw
}

}  // namespace
}  // namespace zorvik
