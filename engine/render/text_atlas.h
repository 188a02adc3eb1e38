#pragma once
// A font baked once into a single-channel texture, for the 3D labels. The font file is found on
// the machine at run time (a rounded display face, else a plain one); without any, labels are
// skipped with one log line. Loading can be done a small piece at a time (reading the font, a few
// glyphs baked, the texture's storage made, some of its rows sent), so that it fits in the frames
// of a splash instead of stopping one of them.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gl.h"
#include "engine/render/label_font_bake.h"

namespace zorvik {

class TextAtlas {
public:
    struct GlyphVertex {
        Vec3 position;
        Vec2 uv;
    };

    TextAtlas();
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Bakes the first font found, whatever is left of it at once; false (and a log line, once)
    // when none can be read.
    bool Load(bool bold);
    // One piece of the loading; true once the atlas is loaded or can never be.
    bool LoadStep(bool bold);
    bool IsLoaded() const { return _loaded; }
    GLuint Texture() const { return _texture; }
    Vec2 Texel() const { return {1.0f / float(kSize), 1.0f / float(kSize)}; }
    std::size_t TextureBytes() const { return _loaded ? std::size_t(kSize) * kSize : 0; }

    // Quads (two triangles each) for `text`, one line `height` units tall, x to the right and y up,
    // positioned by `anchor` (0..1 across and up the text's box).
    void Layout(const std::string& text, float height, const Vec2& anchor,
                std::vector<GlyphVertex>& out) const;

    // The font files tried, most wanted first.
    static std::vector<std::string> Candidates(bool bold);

private:
    static constexpr int kSize = 512;
    static constexpr float kPixelHeight = 64.0f;
    // A piece each: a tenth of a millisecond or so.
    static constexpr int kGlyphsAStep = 10;
    static constexpr int kRowsAStep = 128;  // 64 KB
    struct Loading;

    bool OpenNextFont(Loading& loading);
    void MakeStorage();
    void SendRows(Loading& loading, int rows);

    GLuint _texture = 0;
    LabelFontBake::Glyph _glyphs[LabelFontBake::kCount] = {};
    std::unique_ptr<Loading> _loading;
    bool _loaded = false;
    bool _failed = false;
};

}  // namespace zorvik
