#include "tests/e2e/png_probe.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace zorvik::e2e {

PngProbe::PngProbe(const std::string& path) {
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &_width, &_height, &channels, 4);
    if (!pixels) {
        _width = _height = 0;
        return;
    }
    _rgba.assign(pixels, pixels + std::size_t(_width) * std::size_t(_height) * 4);
    stbi_image_free(pixels);
}

Rgba PngProbe::At(float x, float y) const {
    const int px = std::clamp(int(x * float(_width)), 0, _width - 1);
    const int py = std::clamp(int(y * float(_height)), 0, _height - 1);
    const unsigned char* p = &_rgba[(std::size_t(py) * std::size_t(_width) + std::size_t(px)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Rgba PngProbe::Mean(float x0, float y0, float x1, float y1) const {
    double sum[4] = {0, 0, 0, 0};
    int count = 0;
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
    for (std::size_t i = 0; i + 3 < _rgba.size(); i += 4)
        seen.insert(unsigned(_rgba[i] >> 4) << 8 | unsigned(_rgba[i + 1] >> 4) << 4 |
                    unsigned(_rgba[i + 2] >> 4));
    return int(seen.size());
}

float PngProbe::ShareNear(const Rgba& color, float tolerance) const {
    if (_rgba.empty()) return 0;
    std::size_t near = 0;
    for (std::size_t i = 0; i + 3 < _rgba.size(); i += 4) {
        near += std::fabs(_rgba[i] / 255.0f - color.r) <= tolerance &&
                std::fabs(_rgba[i + 1] / 255.0f - color.g) <= tolerance &&
                std::fabs(_rgba[i + 2] / 255.0f - color.b) <= tolerance;
    }
    return float(near) / float(_rgba.size() / 4);
}

}  // namespace zorvik::e2e
