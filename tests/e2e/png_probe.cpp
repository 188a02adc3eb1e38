/*
 * Decodes a PNG into one row-by-row array of RGBA bytes and answers questions about its colours,
 * so that tests can judge a picture without knowing exact pixels. Places are given as fractions of
 * width and height from the top left, which keeps them independent of resolution; only the cutting
 * of a strip takes pixels. Colours go out as floats from 0 to 1. A failed load leaves an empty
 * picture of size 0 x 0.
 */
#include "tests/e2e/png_probe.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace zorvik::e2e {

PngProbe::PngProbe(const std::string& path) {
    int channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, which the fixed
    // stride of 4 below relies on.
    unsigned char* pixels = stbi_load(path.c_str(), &_width, &_height, &channels, 4);
    if (!pixels) {
        _width = _height = 0;
        return;
    }
    _rgba.assign(pixels, pixels + std::size_t(_width) * std::size_t(_height) * 4);
    stbi_image_free(pixels);
}

Rgba PngProbe::At(float x, float y) const {
    // The clamp lets 1.0 name the last pixel: at width 1280 it gives 1280, cut to 1279.
    const int px = std::clamp(int(x * float(_width)), 0, _width - 1);
    const int py = std::clamp(int(y * float(_height)), 0, _height - 1);
    const unsigned char* p = &_rgba[(std::size_t(py) * std::size_t(_width) + std::size_t(px)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

float PngProbe::ShareDifferent(const PngProbe& other, float tolerance) const {
    // Pictures that cannot be compared count as wholly different, so a failed load cannot pass for
    // a match.
    if (_width != other._width || _height != other._height || _rgba.empty()) return 1;
    const int limit = int(std::lround(tolerance * 255.0f));
    std::size_t different = 0;
    for (std::size_t i = 0; i < _rgba.size(); i += 4)
        for (std::size_t c = 0; c < 4; ++c)
            if (std::abs(int(_rgba[i + c]) - int(other._rgba[i + c])) > limit) {
                ++different;
                // One channel over the limit is enough; stopping here counts a pixel once.
                break;
            }
    return float(different) / float(_rgba.size() / 4);
}

Rgba PngProbe::Mean(float x0, float y0, float x1, float y1) const {
    double sum[4] = {0, 0, 0, 0};
    int count = 0;
    // Steps about one pixel at a time through At, so parts of the box outside the picture repeat
    // its edge pixels.
    for (float y = y0; y <= y1; y += 1.0f / float(_height)) {
        for (float x = x0; x <= x1; x += 1.0f / float(_width)) {
            const Rgba c = At(x, y);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
            ++count;
        }
    }
    if (count == 0) return Rgba::Clear();
    return {float(sum[0] / count), float(sum[1] / count), float(sum[2] / count),
            float(sum[3] / count)};
}

int PngProbe::DistinctColors() const {
    std::unordered_set<unsigned> seen;
    // Keeps the top four bits of red, green and blue, so slight shading adds few colours: 200 and
    // 207 both become 12, 208 becomes 13. Alpha is ignored.
    for (std::size_t i = 0; i + 3 < _rgba.size(); i += 4)
        seen.insert(unsigned(_rgba[i] >> 4) << 8 | unsigned(_rgba[i + 1] >> 4) << 4 |
                    unsigned(_rgba[i + 2] >> 4));
    return int(seen.size());
}

float PngProbe::ShareNear(const Rgba& color, float tolerance) const {
    return ShareNear(color, tolerance, 0, 0, 1, 1);
}

float PngProbe::ShareNear(const Rgba& color, float tolerance, float x0, float y0, float x1,
                          float y1) const {
    const int left = std::clamp(int(x0 * float(_width)), 0, _width);
    // Right and bottom are exclusive, so boxes sharing an edge count no pixel twice. A reversed
    // box becomes empty and yields 0.
    const int right = std::clamp(int(x1 * float(_width)), left, _width);
    const int top = std::clamp(int(y0 * float(_height)), 0, _height);
    const int bottom = std::clamp(int(y1 * float(_height)), top, _height);
    const std::size_t total = std::size_t(right - left) * std::size_t(bottom - top);
    if (total == 0) return 0;
    std::size_t near = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned char* p =
                &_rgba[(std::size_t(y) * std::size_t(_width) + std::size_t(x)) * 4];
            near += std::fabs(p[0] / 255.0f - color.r) <= tolerance &&
                    std::fabs(p[1] / 255.0f - color.g) <= tolerance &&
                    std::fabs(p[2] / 255.0f - color.b) <= tolerance;
        }
    return float(near) / float(total);
}

PngProbe PngProbe::Strip(int x, int width) const {
    PngProbe strip;
    x = std::clamp(x, 0, _width);
    // Depends on x being clamped first: 200 columns from 1200 in a 1280 wide picture become 80.
    width = std::clamp(width, 0, _width - x);
    if (width == 0 || _height == 0) return strip;
    strip._width = width;
    strip._height = _height;
    strip._rgba.reserve(std::size_t(width) * std::size_t(_height) * 4);
    for (int y = 0; y < _height; ++y) {
        const auto row =
            _rgba.begin() +
            std::ptrdiff_t((std::size_t(y) * std::size_t(_width) + std::size_t(x)) * 4);
        strip._rgba.insert(strip._rgba.end(), row, row + std::ptrdiff_t(width) * 4);
    }
    return strip;
}

}  // namespace zorvik::e2e
