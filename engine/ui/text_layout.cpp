/*
 * Turns a string into glyphs placed line by line in a rectangle. LayoutText decodes the text once
 * into characters, then LayoutAtSize breaks them into spans, measures the block, aligns it and
 * places the glyphs; best fit repeats that step at several sizes. Lines are broken in the font's
 * baked pixels, and the results are multiplied by the scale into local units, with y growing
 * upwards. The two preferred-size functions run the same layout and keep only its size.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/utf8.h"

namespace zorvik {

namespace {

constexpr float kTolerance = 0.01f;

// A line break has a null glyph; byteIndex points into the original text, so lines and carets can
// be traced back to it.
struct Character {
    const Font::Glyph* glyph;
    int byteIndex;
    char32_t value;
};

struct Span {
    int first, last;  // characters [first, last)
};

std::vector<Character> Characters(Font& font, std::string_view text) {
    std::vector<Character> out;
    for (const utf8::CodePoint& c : utf8::Decode(text)) {
        const char32_t value = c.value == U'\t' ? U' ' : c.value;
        const Font::Glyph* glyph =
            value == U'\n' || value == U'\r' ? nullptr : &font.GetGlyph(value);
        out.push_back({glyph, c.byteIndex, value});
    }
    return out;
}

// Includes the kerning against the previous character, except at the start of a line, so a
// character's advance can change when a break moves it there.
float Advance(Font& font, const std::vector<Character>& chars, int i, int lineStart) {
    const Font::Glyph* glyph = chars[std::size_t(i)].glyph;
    if (!glyph) return 0;
    float advance = glyph->advance;
    if (i > lineStart && chars[std::size_t(i - 1)].glyph)
        advance += font.Kerning(*chars[std::size_t(i - 1)].glyph, *glyph);
    return advance;
}

float SpanWidth(Font& font, const std::vector<Character>& chars, Span span, bool trimSpaces) {
    int last = span.last;
    while (trimSpaces && last > span.first && chars[std::size_t(last - 1)].value == U' ') --last;
    float width = 0;
    for (int i = span.first; i < last; ++i) width += Advance(font, chars, i, span.first);
    return width;
}

// Greedy breaking in baked pixels; `maxWidth` infinite for no wrapping. Sets `brokeWord` when a
// word alone was wider than a line.
std::vector<Span> BreakLines(Font& font, const std::vector<Character>& chars, float maxWidth,
                             bool& brokeWord) {
    std::vector<Span> lines;
    int start = 0, lastSpace = -1;
    float x = 0;
    const int count = int(chars.size());
    for (int i = 0; i < count; ++i) {
        const char32_t c = chars[std::size_t(i)].value;
        // The break character belongs to no span, so "a\n" gives {0, 1} and then the empty line
        // {2, 2}.
        if (c == U'\n' || c == U'\r') {
            lines.push_back({start, i});
            start = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        const float advance = Advance(font, chars, i, start);
        // A space never causes a break; it hangs past the edge. The first character of a line
        // stays however wide it is, so wrapping never makes an empty line. With advances of 10, no
        // kerning and a width of 35, "ab cd" overflows at c (30 + 10), giving {0, 3} and {3, 5}.
        if (c != U' ' && i > start && x + advance > maxWidth + kTolerance) {
            if (lastSpace >= start) {
                lines.push_back({start, lastSpace + 1});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i});
                start = i;
                brokeWord = true;
            }
            lastSpace = -1;
            // The characters already passed since the new start move down with it, and are
            // measured again because the first one loses its kerning.
            x = SpanWidth(font, chars, {start, i}, false);
            x += Advance(font, chars, i, start);
            continue;
        }
        if (c == U' ') lastSpace = i;
        x += advance;
    }
    lines.push_back({start, count});
    return lines;
}

TextLayout LayoutAtSize(Font& font, const std::vector<Character>& chars, int textBytes,
                        const Rect& rect, const TextSettings& settings, float fontSize) {
    TextLayout layout;
    layout.fontSize = fontSize;
    layout.scale = fontSize / Font::kBakeSize;
    const float s = layout.scale;
    const float maxWidth =
        settings.wrap && rect.width > 0 ? rect.width / s : std::numeric_limits<float>::infinity();
    bool brokeWord = false;
    std::vector<Span> spans = BreakLines(font, chars, maxWidth, brokeWord);
    layout.lineHeight =
        (font.Ascent() - font.Descent() + font.LineGap()) * s * settings.lineSpacing;
    const float glyphHeight = (font.Ascent() - font.Descent()) * s;
    // The last line counts without line gap or spacing: with a line height of 48 and a glyph
    // height of 40, three lines take 2 * 48 + 40 = 136.
    auto blockHeight = [&](std::size_t n) {
        return n == 0 ? 0.0f : float(n - 1) * layout.lineHeight + glyphHeight;
    };
    if (settings.truncate) {
        while (spans.size() > 1 && blockHeight(spans.size()) > rect.height + kTolerance)
            spans.pop_back();
    }
    // Relies on TextAnchor listing three columns for each of three rows: value 5 gives row 1,
    // column 2, the middle right.
    const int row = int(settings.alignment) / 3, column = int(settings.alignment) % 3;
    const float height = blockHeight(spans.size());
    float top = rect.y + rect.height;
    if (row == 1) top = rect.Center().y + height * 0.5f;
    if (row == 2) top = rect.y + height;
    auto byteAt = [&](int i) {
        return i < int(chars.size()) ? chars[std::size_t(i)].byteIndex : textBytes;
    };
    float widest = 0;
    for (std::size_t l = 0; l < spans.size(); ++l) {
        const Span span = spans[l];
        TextLayout::Line line;
        line.firstGlyph = int(layout.glyphs.size());
        line.startByte = byteAt(span.first);
        line.endByte = byteAt(span.last);
        line.width = SpanWidth(font, chars, span, true) * s;
        line.baseline = top - font.Ascent() * s - float(l) * layout.lineHeight;
        line.left = rect.x;
        if (column == 1) line.left = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) line.left = rect.x + rect.width - line.width;
        float pen = line.left;
        for (int i = span.first; i < span.last; ++i) {
            const Character& c = chars[std::size_t(i)];
            if (!c.glyph) continue;
            // Advance less the glyph's own advance is the kerning, applied before the glyph is
            // placed so that its pen position already includes it.
            pen += (Advance(font, chars, i, span.first) - c.glyph->advance) * s;
            layout.glyphs.push_back({c.glyph, {pen, line.baseline}, c.byteIndex, int(l)});
            pen += c.glyph->advance * s;
        }
        line.glyphCount = int(layout.glyphs.size()) - line.firstGlyph;
        widest = std::max(widest, line.width);
        layout.lines.push_back(line);
    }
    layout.size = {widest, height};
    // A word broken apart counts as not fitting, so best fit tries a smaller size instead of
    // splitting it.
    layout.fits = !brokeWord && height <= rect.height + kTolerance &&
                  (settings.wrap || widest <= rect.width + kTolerance);
    return layout;
}

}  // namespace

Vec2 TextLayout::CaretPosition(int byteIndex) const {
    if (lines.empty()) return {0, 0};
    // Takes the last line that starts at or before the byte. In "ab\ncd" byte 2 is the end of the
    // first line and byte 3 the start of the second.
    std::size_t l = 0;
    while (l + 1 < lines.size() && byteIndex >= lines[l + 1].startByte) ++l;
    const Line& line = lines[l];
    float x = line.left;
    for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        const PlacedGlyph& placed = glyphs[std::size_t(g)];
        if (placed.byteIndex >= byteIndex) return {placed.pen.x, line.baseline};
        x = placed.pen.x + placed.glyph->advance * scale;
    }
    return {x, line.baseline};
}

TextLayout LayoutText(Font& font, std::string_view text, const Rect& rect,
                      const TextSettings& settings) {
    const std::vector<Character> chars = Characters(font, text);
    const int bytes = int(text.size());
    if (!settings.bestFit)
        return LayoutAtSize(font, chars, bytes, rect, settings, settings.fontSize);
    // The largest whole size that fits; the smallest allowed when none does.
    int low = int(std::ceil(std::max(1.0f, settings.minSize)));
    int high = int(std::floor(std::max(settings.maxSize, float(low))));
    TextLayout best = LayoutAtSize(font, chars, bytes, rect, settings, float(low));
    if (!best.fits) return best;
    ++low;
    // Binary search, which assumes that sizes below one that fits also fit. Between 10 and 40,
    // with 18 the largest that fits, it tries 25, 17, 21, 19 and 18.
    while (low <= high) {
        const int middle = (low + high) / 2;
        TextLayout attempt = LayoutAtSize(font, chars, bytes, rect, settings, float(middle));
        if (attempt.fits) {
            best = std::move(attempt);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

float PreferredTextWidth(Font& font, std::string_view text, float fontSize) {
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.wrap = false;
    return LayoutText(font, text, {}, settings).size.x;
}

float PreferredTextHeight(Font& font, std::string_view text, const TextSettings& settings,
                          float width) {
    TextSettings plain = settings;
    plain.bestFit = false;
    // The rectangle below has no height, so truncating would leave only the first line.
    plain.truncate = false;
    plain.wrap = settings.wrap && width > 0;
    return LayoutText(font, text, {0, 0, width, 0}, plain).size.y;
}

}  // namespace zorvik
