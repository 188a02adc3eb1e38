#include "engine/render/ui_texture_detail.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ui_texture.h"

namespace zorvik::ui_texture_detail {

namespace {

// Float noise at exact halvings (a quad of 64 texels on 32 pixels) must not read as the finer
// level; a hundredth of a level is far below what filtering shows.
constexpr float kSlack = 0.01f;

bool SamplesSprite(const UiVertex& v) {
    const auto mode = UiVertexMode(int(v.mode));
    return mode == UiVertexMode::Sprite || mode == UiVertexMode::Shine;
}

int LevelOf(float texelsPerPixel) {
    if (!(texelsPerPixel > 1.0f)) return 0;
    return std::max(0, int(std::floor(std::log2(texelsPerPixel) + kSlack)));
}

// Texels per pixel of one triangle: the derivatives of its texel coordinates along screen x and
// y (solved from two edges), the longer of the two, as GL's level choice takes it.
float TexelsPerPixel(const UiVertex& a, const UiVertex& b, const UiVertex& c, Vec2 size) {
    const Vec2 p1 = b.position - a.position, p2 = c.position - a.position;
    const Vec2 t1 = (b.uv - a.uv) * size, t2 = (c.uv - a.uv) * size;
    const float det = p1.x * p2.y - p2.x * p1.y;
    if (std::fabs(det) < 1e-6f) return 0;  // no area on screen: samples nothing
    const Vec2 perX = (t1 * p2.y - t2 * p1.y) / det;
    const Vec2 perY = (t2 * p1.x - t1 * p2.x) / det;
    return std::max(glm::length(perX), glm::length(perY));
}

}  // namespace

int FinestLevelSampled(const UiDrawList& list, const UiTexture& texture) {
    int finest = kUnused;
    const Vec2 size{float(texture.width), float(texture.height)};
    for (const UiDrawCommand& command : list.commands) {
        if (command.spriteTexture != &texture) continue;
        const std::size_t end =
            std::min<std::size_t>(list.indices.size(), command.firstIndex + command.indexCount);
        for (std::size_t i = command.firstIndex; i + 3 <= end; i += 3) {
            const std::uint32_t ia = list.indices[i], ib = list.indices[i + 1],
                                ic = list.indices[i + 2];
            if (std::max({ia, ib, ic}) >= list.vertices.size()) continue;
            const UiVertex &a = list.vertices[ia], &b = list.vertices[ib], &c = list.vertices[ic];
            if (!SamplesSprite(a)) continue;
            const float rate = TexelsPerPixel(a, b, c, size);
            if (rate <= 0) continue;
            finest = std::min(finest, std::max(LevelOf(rate), int(a.nativeLevel)));
            if (finest == 0) return 0;
        }
    }
    return finest;
}

int LevelForScale(float pixelsPerUnit) {
    return pixelsPerUnit > 0 ? LevelOf(1.0f / pixelsPerUnit) : 0;
}

}  // namespace zorvik::ui_texture_detail
