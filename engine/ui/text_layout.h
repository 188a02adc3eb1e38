#pragma once
// Lays text out in a rectangle: lines broken at spaces (or inside a word too long for a line),
// explicit line breaks, alignment, line spacing, and the best-fit search that picks the largest
// size at which the text fits. Pure arithmetic on the font's metrics, so it is tested without GL.

#include <string_view>
#include <vector>

#include "engine/render/text_mesh.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

struct TextSettings {
    float fontSize = 40;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at the rectangle's width
    bool truncate = false;  // drop lines that do not fit the height
    bool bestFit = false;   // shrink (or grow) to the largest size in [minSize, maxSize] that fits
    float minSize = 10;
    float maxSize = 40;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct TextLayout {
    struct PlacedGlyph {
        const Font::Glyph* glyph = nullptr;
        Vec2 pen{0, 0};  // baseline origin, local units
        int byteIndex = 0;
        int line = 0;
    };
    struct Line {
        int firstGlyph = 0;
        int glyphCount = 0;
        int startByte = 0;
        int endByte = 0;  // one past the line's last character, spaces included
        float width = 0;  // without trailing spaces
        float baseline = 0;
        float left = 0;  // x where the line starts
    };

    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    float fontSize = 0;    // the size used (best fit may differ from the asked size)
    float scale = 0;       // local units per baked pixel
    float lineHeight = 0;  // baseline to baseline, local units
    Vec2 size{0, 0};       // width of the widest line, height of the block
    bool fits = true;      // every line and the whole block fit the rectangle

    // Where a caret before byte `byteIndex` stands: x and the line's baseline, local units.
    Vec2 CaretPosition(int byteIndex) const;
};

// Lays `text` out in `rect` (local units). Characters are baked into the font as needed.
TextLayout LayoutText(Font& font, std::string_view text, const Rect& rect,
                      const TextSettings& settings);

// The width of the widest line when lines break only at line breaks.
float PreferredTextWidth(Font& font, std::string_view text, float fontSize);
// The height of the block when wrapped at `width` (unlimited for width <= 0).
float PreferredTextHeight(Font& font, std::string_view text, const TextSettings& settings,
                          float width);

}  // namespace zorvik
