#pragma once
// A picture the tools draw charts on: filled boxes, lines, dots and pixel-font text on an RGBA
// image, clipped at its edges, written as PNG.

#include <string>
#include <string_view>

#include "engine/render/frame_capture.h"

namespace zorvik {

class ChartCanvas {
public:
    ChartCanvas(int width, int height, const Rgba& background);

    const FrameImage& Image() const { return _image; }
    void Put(int x, int y, const Rgba& colour);
    void Box(int x0, int y0, int x1, int y1, const Rgba& colour);
    // A line `width` pixels thick between two points; every `dash` pixels it pauses as long when
    // `dash` is above 0.
    void Line(float x0, float y0, float x1, float y1, float width, const Rgba& colour,
              int dash = 0);
    void Dot(float x, float y, float radius, const Rgba& colour);
    // Returns the x just past the text; (x, y) is its top left.
    int Text(int x, int y, std::string_view text, int scale, const Rgba& colour);

private:
    FrameImage _image;
};

}  // namespace zorvik
