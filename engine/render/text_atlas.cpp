#include "engine/render/text_atlas.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/core/log.h"

namespace zorvik {

TextAtlas::~TextAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

std::vector<std::string> TextAtlas::Candidates(bool bold) {
    const std::string base = "/usr/share/fonts/truetype/";
    std::vector<std::string> files = {base + "comfortaa/Comfortaa-Bold.ttf",
                                      base + "dejavu/DejaVuSans-Bold.ttf"};
    if (!bold) files.insert(files.begin(), base + "comfortaa/Comfortaa-Regular.ttf");
    files.push_back(base + "dejavu/DejaVuSans.ttf");
    return files;
}

bool TextAtlas::Load(bool bold) {
    if (_texture) return true;
    if (_failed) return false;
    for (const std::string& path : Candidates(bold)) {
        std::ifstream file(path, std::ios::binary);
        if (!file) continue;
        const std::vector<unsigned char> font((std::istreambuf_iterator<char>(file)), {});
        std::vector<unsigned char> pixels(std::size_t(kSize) * kSize);
        stbtt_bakedchar baked[96];
        if (stbtt_BakeFontBitmap(font.data(), 0, kPixelHeight, pixels.data(), kSize, kSize, 32, 96,
                                 baked) <= 0)
            continue;
        for (int i = 0; i < 96; ++i)
            _glyphs[i] = {baked[i].x0,   baked[i].y0,   baked[i].x1,      baked[i].y1,
                          baked[i].xoff, baked[i].yoff, baked[i].xadvance};
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return true;
    }
    _failed = true;
    Log::Warning(
        "3D text: no font found (tried the comfortaa and dejavu faces); labels are not drawn");
    return false;
}

void TextAtlas::Layout(const std::string& text, float height, const Vec2& anchor,
                       std::vector<GlyphVertex>& out) const {
    out.clear();
    if (!_texture || text.empty()) return;
    // Glyph boxes in baked pixels, y down from the baseline; flipped to y up below.
    float pen = 0, top = 0, bottom = 0;
    struct Box {
        float x0, y0, x1, y1;
        const Baked* glyph;
    };
    std::vector<Box> boxes;
    for (unsigned char c : text) {
        if (c < 32 || c >= 128) c = '?';
        const Baked& g = _glyphs[c - 32];
        const float x0 = pen + g.xoff, y0 = -g.yoff;
        const float x1 = x0 + float(g.x1 - g.x0), y1 = y0 - float(g.y1 - g.y0);
        boxes.push_back({x0, y0, x1, y1, &g});
        top = std::max(top, y0);
        bottom = std::min(bottom, y1);
        pen += g.xadvance;
    }
    // Centre on the digits' box rather than the font's line, so a number sits in the middle.
    const float width = pen, tall = top - bottom;
    const float scale = height / kPixelHeight;
    const Vec2 origin{width * anchor.x, bottom + tall * anchor.y};
    for (const Box& b : boxes) {
        const Baked& g = *b.glyph;
        const float u0 = float(g.x0) / kSize, u1 = float(g.x1) / kSize;
        const float v0 = float(g.y0) / kSize, v1 = float(g.y1) / kSize;
        auto at = [&](float x, float y) {
            return Vec3{(x - origin.x) * scale, (y - origin.y) * scale, 0};
        };
        const GlyphVertex a{at(b.x0, b.y0), {u0, v0}}, c{at(b.x1, b.y0), {u1, v0}};
        const GlyphVertex d{at(b.x1, b.y1), {u1, v1}}, e{at(b.x0, b.y1), {u0, v1}};
        out.insert(out.end(), {a, c, d, a, d, e});
    }
}

}  // namespace zorvik
