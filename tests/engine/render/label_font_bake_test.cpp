// The labels' font baked a few glyphs at a time comes out as the one-call bake makes it.

#include "engine/render/label_font_bake.h"

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/render/text_atlas.h"

namespace zorvik {
namespace {

// A path that cannot be opened gives an empty vector, not an error; both tests take that as a font
// that is not installed and go on to the next candidate.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(LabelFontBakeTest, BakedInStepsItMatchesTheWholeBake) {
    int faces = 0;
    for (const std::string& path : TextAtlas::Candidates(false)) {
        const std::vector<unsigned char> font = ReadFile(path);
        if (font.empty()) continue;
        ++faces;
        SCOPED_TRACE(path);
        constexpr int kSize = 512;
        std::vector<unsigned char> whole(kSize * kSize);
        stbtt_bakedchar expected[LabelFontBake::kCount];
        // The stb call returns a positive row number only when the whole range fitted, so this
        // also proves the reference is complete.
        ASSERT_GT(stbtt_BakeFontBitmap(font.data(), 0, 64.0f, whole.data(), kSize, kSize,
                                       LabelFontBake::kFirst, LabelFontBake::kCount, expected),
                  0);
        LabelFontBake bake;
        ASSERT_TRUE(bake.Begin(font, kSize, 64.0f));
        int steps = 0;
        while (!bake.IsDone()) {
            ASSERT_TRUE(bake.Step(7));
            ++steps;
        }
        // The division rounds up: for 96 glyphs, 102 / 7 is 14, thirteen steps of 7 and a last one
        // of 5.
        EXPECT_EQ(steps, (LabelFontBake::kCount + 6) / 7);
        EXPECT_FALSE(bake.Failed());
        // Vector equality covers the length too, so the bake must hold exactly 512 * 512 bytes.
        EXPECT_TRUE(bake.Pixels() == whole) << "the same pixels";
        for (int i = 0; i < LabelFontBake::kCount; ++i) {
            const LabelFontBake::Glyph& g = bake.GlyphAt(i);
            const stbtt_bakedchar& e = expected[i];
            EXPECT_EQ(g.x0, e.x0) << "glyph " << i;
            EXPECT_EQ(g.y0, e.y0) << "glyph " << i;
            EXPECT_EQ(g.x1, e.x1) << "glyph " << i;
            EXPECT_EQ(g.y1, e.y1) << "glyph " << i;
            EXPECT_EQ(g.xoff, e.xoff) << "glyph " << i;
            EXPECT_EQ(g.yoff, e.yoff) << "glyph " << i;
            EXPECT_EQ(g.xadvance, e.xadvance) << "glyph " << i;
        }
    }
    if (faces == 0) GTEST_SKIP() << "no font of the candidates is installed";
}

TEST(LabelFontBakeTest, NoBytesOrNoRoomEndsTheBakeAsFailed) {
    LabelFontBake bake;
    // An empty font is refused by Begin itself, before any step. The same object is used again
    // below, so Begin must also succeed after a failed bake.
    EXPECT_FALSE(bake.Begin({}, 512, 64.0f));
    EXPECT_TRUE(bake.Failed());
    for (const std::string& path : TextAtlas::Candidates(true)) {
        std::vector<unsigned char> font = ReadFile(path);
        if (font.empty()) continue;
        // 96 glyphs 64 pixels tall do not fit in 128 x 128.
        ASSERT_TRUE(bake.Begin(std::move(font), 128, 64.0f));
        // The loop has to end through a Step that returns false; a bake that finished normally
        // would leave this true and fail the next check.
        bool fits = true;
        while (!bake.IsDone() && fits) fits = bake.Step(10);
        EXPECT_FALSE(fits);
        EXPECT_TRUE(bake.Failed());
        EXPECT_TRUE(bake.IsDone()) << "nothing more is baked";
        return;
    }
}

}  // namespace
}  // namespace zorvik
