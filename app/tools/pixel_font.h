#pragma once
// A 5 x 7 pixel font of capitals, digits and a little punctuation, for the labels of the charts
// the tools draw: enough to read without loading a font file.

#include <string_view>

#include "engine/math/math.h"

namespace zorvik {

class ChartCanvas;

class PixelFont {
public:
    PixelFont() = delete;

    static constexpr int kWidth = 5, kHeight = 7;

    // Draws `text` with its top left at (x, y) in pixels from the top left, each font pixel
    // `scale` image pixels wide. Lower case is drawn as capitals; a character the font lacks as a
    // space. Returns the x just past the text.
    static int Draw(ChartCanvas& canvas, int x, int y, std::string_view text, int scale,
                    const Rgba& colour);
    static int Width(std::string_view text, int scale);
};

}  // namespace zorvik
