#pragma once
// A font baked once into a single-channel texture, for the 3D labels. The font file is found on
// the machine at run time (a rounded display face, else a plain one); without any, labels are
// skipped with one log line.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gl.h"

namespace zorvik {

class TextAtlas {
public:
    struct GlyphVertex {
        Vec3 position;
        Vec2 uv;
    };

    TextAtlas() = default;
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Bakes the first font found; false (and a log line, once) when none can be read.
    bool Load(bool bold);
    bool IsLoaded() const { return _texture != 0; }
    GLuint Texture() const { return _texture; }
    Vec2 Texel() const { return {1.0f / float(kSize), 1.0f / float(kSize)}; }
    std::size_t TextureBytes() const { return _texture ? std::size_t(kSize) * kSize : 0; }

    // Quads (two triangles each) for `text`, one line `height` units tall, x to the right and y up,
    // positioned by `anchor` (0..1 across and up the text's box).
    void Layout(const std::string& text, float height, const Vec2& anchor,
                std::vector<GlyphVertex>& out) const;

    // The font files tried, most wanted first.
    static std::vector<std::string> Candidates(bool bold);

private:
    static constexpr int kSize = 512;
    static constexpr float kPixelHeight = 64.0f;
    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    GLuint _texture = 0;
    Baked _glyphs[96] = {};
    bool _failed = false;
};

}  // namespace zorvik
