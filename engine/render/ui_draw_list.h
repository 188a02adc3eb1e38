#pragma once
// What the UI hands the GPU each frame: one vertex and index list for every canvas, cut into draws
// that share a clip rectangle and textures. Built on the CPU by the UI (headless too), drawn by
// CanvasRenderer.
//
// Every vertex says how its fragment is coloured (`mode`), so sprites, text and procedural shapes
// share one program and one draw as long as the clip does not change.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/ui_texture.h"

namespace zorvik {

// How a fragment gets its colour.
enum class UiVertexMode : std::uint8_t {
    Solid = 0,   // the vertex colour alone
    Sprite = 1,  // sprite texel times the vertex colour
    Text = 2,    // glyph distance field: `a.x` outline width, `a.y` softness (glyph pixels)
    Shape = 3,   // rounded rectangle: `a` = (x, y, half width, half height) from its centre,
                 // `b` = (corner radius, border width, one screen pixel), all in local units
    Shine = 4,   // sprite with a light band: `a.xy` position 0..1 across the image,
                 // `b` = (band location, band width, power); `color2` the band's colour
};

struct UiVertex {
    Vec2 position{0, 0};                 // screen pixels, bottom left origin
    Vec2 uv{0, 0};                       // texture coordinates, v down the texture rows
    std::uint32_t color = 0xffffffffu;   // RGBA8, straight alpha, red in the low byte
    std::uint32_t color2 = 0x000000ffu;  // outline or border colour (text, shapes, shine)
    Vec4 a{0, 0, 0, 0};
    Vec4 b{0, 0, 0, 0};
    float mode = 0;  // a UiVertexMode
    // Of a sprite baked finer than the layout: the mip level that still holds all its art's
    // detail (the renderer never needs a finer one for it). Not sent to the shader.
    float nativeLevel = 0;
    float pad[2] = {0, 0};
};

// A clip rectangle in screen pixels (bottom left origin).
struct UiClip {
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
    friend bool operator==(const UiClip&, const UiClip&) = default;
};

// A run of indices drawn with one clip and one pair of textures.
struct UiDrawCommand {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    UiClip clip;
    const UiTexture* spriteTexture = nullptr;  // sampled by Sprite and Shine vertices
    const UiTexture* glyphTexture = nullptr;   // sampled by Text vertices
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    // The indices of the last opaque picture that covers the whole screen unclipped (a splash's
    // backdrop), when `coverIndexCount` is not 0: whatever comes before it is hidden, and it
    // needs no blending.
    std::uint32_t coverFirstIndex = 0;
    std::uint32_t coverIndexCount = 0;

    // What changed, for a renderer that keeps the list it drew last on the GPU. `version` names
    // the contents (0: unknown, always sent whole); a renderer that last sent a version older
    // than `wholeVersion` sends everything, else only the stretches changed since its version.
    struct Stretch {
        unsigned long long version = 0;
        bool indices = false;  // a stretch of `indices`, else of `vertices`
        std::uint32_t first = 0, count = 0;
    };
    unsigned long long version = 0;
    unsigned long long wholeVersion = 0;
    std::vector<Stretch> changes;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        coverFirstIndex = coverIndexCount = 0;
    }
    bool IsEmpty() const { return indices.empty(); }

    // Starts a new version in which everything changed.
    void MarkAllChanged() {
        wholeVersion = ++version;
        changes.clear();
    }
    // Records a changed stretch for the current version (MarkAllChanged or a new version first).
    void MarkChanged(bool ofIndices, std::uint32_t first, std::uint32_t count) {
        if (count == 0 || version == wholeVersion) return;  // a whole send covers it
        if (!changes.empty()) {
            // Neighbouring stretches of one version become one upload.
            Stretch& last = changes.back();
            if (last.version == version && last.indices == ofIndices &&
                first <= last.first + last.count && first + count >= last.first) {
                const std::uint32_t end = std::max(last.first + last.count, first + count);
                last.first = std::min(last.first, first);
                last.count = end - last.first;
                return;
            }
        }
        // Beyond this many stretches, one whole upload is cheaper (and a list built without
        // being drawn keeps no growing record).
        constexpr std::size_t kMostStretches = 64;
        if (changes.size() >= kMostStretches) {
            ForgetChanges();
            return;
        }
        changes.push_back({version, ofIndices, first, count});
    }
    // Drops the record of stretches sent by now: a renderer that has not sent the current
    // version sends all of it next time.
    void ForgetChanges() {
        wholeVersion = version;
        changes.clear();
    }
};

// Packs a colour for a vertex (components clamped to 0..1).
inline std::uint32_t PackUiColor(const Rgba& c) {
    auto byte = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return std::uint32_t(v * 255.0f + 0.5f);
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

inline Rgba UnpackUiColor(std::uint32_t c) {
    return {float(c & 0xff) / 255.0f, float((c >> 8) & 0xff) / 255.0f,
            float((c >> 16) & 0xff) / 255.0f, float((c >> 24) & 0xff) / 255.0f};
}

}  // namespace zorvik
