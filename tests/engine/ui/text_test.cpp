/*
 * Checks text from raw bytes to placed lines: UTF-8 decoding, glyph lookup with fallbacks, and the
 * layout that wraps, shrinks, aligns and truncates. The layout tests measure strings with the real
 * font and build their boxes from those widths, so they hold for whichever font the machine has.
 * LayoutText returns lines as byte ranges of the input, and Lines turns these back into strings
 * for comparison. Tests on the font fixture are skipped when no font is loaded, while the UTF-8
 * test runs regardless.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"

namespace zorvik::testing {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font.IsLoaded()) GTEST_SKIP() << "no UI font on this machine";
    }
    // The text of each laid out line.
    static std::vector<std::string> Lines(const TextLayout& layout, const std::string& text) {
        std::vector<std::string> lines;
        for (const TextLayout::Line& line : layout.lines) {
            // The end byte is exclusive. A line's range may take in the space or newline it was
            // broken at, so these are trimmed below before comparing.
            std::string s = text.substr(std::size_t(line.startByte),
                                        std::size_t(line.endByte - line.startByte));
            while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
            lines.push_back(s);
        }
        return lines;
    }
    // The default of 40 must match the font size used by the layout that the width is compared
    // with.
    float Width(const std::string& text, float size = 40) {
        return PreferredTextWidth(font, text, size);
    }
    Font& font = Font::Default();
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOnlyWordsTooLongForALine) {
    TextSettings settings;
    settings.fontSize = 40;
    const std::string text = "tap the block to free it";
    // Room for "tap the block" but not "tap the block to".
    const float width = (Width("tap the block") + Width("tap the block to")) * 0.5f;
    const TextLayout layout = LayoutText(font, text, {0, 0, width, 1000}, settings);
    // Halfway between the two widths, "to" no longer fits on the first line and moves down whole.
    EXPECT_EQ(Lines(layout, text), (std::vector<std::string>{"tap the block", "to free it"}));
    EXPECT_TRUE(layout.fits);
    EXPECT_LE(layout.size.x, width + 0.01f);

    const std::string word = "Supercalifragilistic";
    // A single word has no space to break at. At 0.6 of its width it must be split inside, and the
    // remaining 0.4 fits on a second line.
    const TextLayout broken = LayoutText(font, word, {0, 0, Width(word) * 0.6f, 1000}, settings);
    ASSERT_EQ(broken.lines.size(), 2u);
    EXPECT_FALSE(broken.fits) << "a broken word does not count as fitting";

    // The box is far wider than the text, so the break can come only from the newline.
    const TextLayout newline = LayoutText(font, "one\ntwo three", {0, 0, 5000, 1000}, settings);
    EXPECT_EQ(Lines(newline, "one\ntwo three"), (std::vector<std::string>{"one", "two three"}));

    settings.wrap = false;
    const TextLayout unwrapped = LayoutText(font, text, {0, 0, width, 1000}, settings);
    EXPECT_EQ(unwrapped.lines.size(), 1u);
    // Without wrapping, the one line is wider than the box, and this is reported instead of being
    // hidden.
    EXPECT_FALSE(unwrapped.fits);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings settings;
    settings.bestFit = true;
    settings.minSize = 10;
    settings.maxSize = 80;
    settings.wrap = false;
    const std::string text = "1,250,000";
    // The box is the width at size 30 plus half a unit. One size more would widen the text by
    // about a thirtieth, which is more than that slack, so 30 is the largest size that fits. The
    // height of 200 plays no part.
    const Rect box{0, 0, Width(text, 30) + 0.5f, 200};
    const TextLayout layout = LayoutText(font, text, box, settings);
    EXPECT_EQ(layout.fontSize, 30);
    EXPECT_TRUE(layout.fits);

    // Height limits too; a box too small for even the minimum keeps the minimum.
    const TextLayout tiny = LayoutText(font, text, {0, 0, 5, 5}, settings);
    EXPECT_EQ(tiny.fontSize, 10);
    EXPECT_FALSE(tiny.fits);
    settings.wrap = true;
    // Here the width is no limit and the height of 60 alone forces the size below the maximum of
    // 80.
    const TextLayout wrapped = LayoutText(font, "big win today", {0, 0, 5000, 60}, settings);
    EXPECT_LT(wrapped.fontSize, 80);
    EXPECT_LE(wrapped.size.y, 60.01f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    const Rect box{-200, -100, 400, 200};
    const std::string text = "Hi";
    const float w = Width(text);
    struct Case {
        TextAnchor anchor;
        float left;
    } cases[] = {{TextAnchor::UpperLeft, -200},
                 {TextAnchor::MiddleCenter, -w / 2},
                 {TextAnchor::LowerRight, 200 - w}};
    // Starts above any real baseline so that the first case passes. World y points up, so each
    // lower anchor must give a smaller value.
    float previousBaseline = 1e9f;
    for (const Case& c : cases) {
        // The font size is left at its default. The expected left edges use a width measured at
        // 40, so they hold only while that default is 40 too.
        TextSettings settings;
        settings.alignment = c.anchor;
        const TextLayout layout = LayoutText(font, text, box, settings);
        EXPECT_NEAR(layout.lines[0].left, c.left, 0.01f);
        EXPECT_LT(layout.lines[0].baseline, previousBaseline) << "upper, middle, lower go down";
        previousBaseline = layout.lines[0].baseline;
    }
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFit) {
    TextSettings settings;
    settings.truncate = true;
    // Four lines are asked for and a height of 100 has room for two. The other two are left out of
    // the result, not placed below the box.
    const TextLayout two = LayoutText(font, "a\nb\nc\nd", {0, 0, 500, 100}, settings);
    EXPECT_EQ(two.lines.size(), 2u);
}

TEST(Utf8Test, DecodesEditsAndSurvivesBrokenInput) {
    // Counts characters, not bytes: the string has 5 characters in 9 bytes.
    EXPECT_EQ(utf8::Length("Zoë 🙂"), 5);
    // Positions are byte offsets. The "a" takes byte 0 and the "ë" bytes 1 and 2, so stepping back
    // from 3 or forward from 1 crosses the whole character.
    EXPECT_EQ(utf8::Previous("aë", 3), 1);
    EXPECT_EQ(utf8::Next("aë", 1), 3);
    EXPECT_EQ(utf8::Truncate("ëëë", 2), "ëë");
    // A lone continuation byte, a cut-off sequence and an overlong form each read as U+FFFD.
    const std::string broken =
        "a\x80"
        "b\xe2\x82"
        "c\xc0\xaf";
    // Each broken byte gives its own replacement: one for the lone byte, two for the cut-off
    // sequence, two for the overlong form. The letters between them survive. The literal above is
    // in pieces because a hex escape would otherwise swallow the "b" or "c" after it as a further
    // digit.
    std::vector<char32_t> values;
    for (const auto& c : utf8::Decode(broken)) values.push_back(c.value);
    EXPECT_EQ(values,
              (std::vector<char32_t>{U'a', 0xfffd, U'b', 0xfffd, 0xfffd, U'c', 0xfffd, 0xfffd}));
    std::string out;
    utf8::Append(out, 0x1f642);
    EXPECT_EQ(out, "🙂");
}

TEST_F(TextLayoutTest, EveryCharacterGetsAGlyphFromSomeFace) {
    // Accents and symbols the display face lacks come from the fallback face.
    for (char32_t c : {U'A', U'é', U'ß', U'€', U'→'}) {
        const Font::Glyph& glyph = font.GetGlyph(c);
        EXPECT_TRUE(glyph.visible) << "U+" << std::hex << unsigned(c);
        EXPECT_GT(glyph.advance, 0);
    }
    // A space draws nothing but still has to move the pen forward.
    EXPECT_FALSE(font.GetGlyph(U' ').visible);
    EXPECT_GT(font.GetGlyph(U' ').advance, 0);
}

TEST_F(TextLayoutTest, CharactersNoFaceHasComeOutAsOneEmptyBox) {
    // A private-use character and a Tangut one: no Debian font the game uses draws either.
    for (char32_t c : {char32_t(0xE123), char32_t(0x17000)}) ASSERT_FALSE(font.HasCharacter(c));
    // This reference is still read after further lookups, so GetGlyph must not invalidate glyphs
    // it has already returned.
    const Font::Glyph& first = font.GetGlyph(0xE123);
    const Font::Glyph& second = font.GetGlyph(0x17000);
    EXPECT_TRUE(first.visible);
    EXPECT_GT(first.advance, 0);
    // Both share the one box, which sits on the baseline and is not the question mark.
    EXPECT_EQ(first.uvTopLeft, second.uvTopLeft);
    EXPECT_EQ(first.boxMax, second.boxMax);
    EXPECT_NE(first.uvTopLeft, font.GetGlyph(U'?').uvTopLeft);
    EXPECT_GT(first.boxMax.y, Font::kBakeSize * 0.5f);
    EXPECT_LT(first.boxMin.y, 0);
    // A name of such characters still measures one box per character.
    const float one = Width("\xee\x84\xa3");
    EXPECT_NEAR(Width("\xee\x84\xa3\xee\x84\xa3\xee\x84\xa3"), 3 * one, 0.5f);
}

}  // namespace
}  // namespace zorvik::testing
