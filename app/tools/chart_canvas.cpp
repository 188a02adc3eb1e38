/*
 * Draws by writing opaque pixels straight into an RGBA image. Line stamps Dots along its length,
 * Dot and Box fill pixel by pixel, and all three end in Put, which drops what falls outside. Later
 * shapes cover earlier ones without blending.
 */
#include "app/tools/chart_canvas.h"

#include <algorithm>
#include <cmath>

#include "app/tools/pixel_font.h"

namespace zorvik {

ChartCanvas::ChartCanvas(int width, int height, const Rgba& background) {
    _image.width = width;
    _image.height = height;
    _image.rgba.resize(std::size_t(width * height * 4));
    Box(0, 0, width, height, background);
}

void ChartCanvas::Put(int x, int y, const Rgba& colour) {
    if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) return;
    std::uint8_t* pixel = &_image.rgba[std::size_t((y * _image.width + x) * 4)];
    // Rounds to the nearest step: 0.5 gives 127.5 and is stored as 128.
    pixel[0] = std::uint8_t(std::lround(std::clamp(colour.r, 0.0f, 1.0f) * 255.0f));
    pixel[1] = std::uint8_t(std::lround(std::clamp(colour.g, 0.0f, 1.0f) * 255.0f));
    pixel[2] = std::uint8_t(std::lround(std::clamp(colour.b, 0.0f, 1.0f) * 255.0f));
    pixel[3] = 255;
}

// x1 and y1 are exclusive. Clipping the loop bounds first spares walking pixels that Put would
// drop.
void ChartCanvas::Box(int x0, int y0, int x1, int y1, const Rgba& colour) {
    for (int y = std::max(0, y0); y < std::min(_image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(_image.width, x1); ++x) Put(x, y, colour);
}

void ChartCanvas::Line(float x0, float y0, float x1, float y1, float width, const Rgba& colour,
                       int dash) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // At least one step, so two equal points draw a dot instead of dividing by zero.
    const int steps = std::max(1, int(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        // With a dash of 4, steps 0 to 3 are drawn, 4 to 7 skipped, 8 to 11 drawn.
        if (dash > 0 && (i / dash) % 2 == 1) continue;
        const float t = float(i) / float(steps);
        Dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2.0f, colour);
    }
}

void ChartCanvas::Dot(float x, float y, float radius, const Rgba& colour) {
    // The extra 0.25 rounds out small dots: radius 0.5 fills one pixel, radius 1 the centre and
    // its four neighbours.
    const int r = int(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (float(dx * dx + dy * dy) <= radius * radius + 0.25f)
                Put(int(std::lround(x)) + dx, int(std::lround(y)) + dy, colour);
}

int ChartCanvas::Text(int x, int y, std::string_view text, int scale, const Rgba& colour) {
    return PixelFont::Draw(*this, x, y, text, scale, colour);
}

}  // namespace zorvik
