/*
 * Bakes a font's glyphs on the CPU, sends the pixels to a texture and turns strings into textured
 * quads. LoadStep is a small state machine: a call opens a font, bakes some glyphs, makes the
 * storage or sends some rows, and Load repeats it until it reports an end. What must last between
 * calls sits in a Loading record, dropped on success or failure. Layout works from the copied
 * glyph boxes and gives no vertices until loading has succeeded.
 */
#include "engine/render/text_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace zorvik {

struct TextAtlas::Loading {
    std::vector<std::string> candidates;
    std::size_t next = 0;  // the next candidate to try
    bool opened = false;
    LabelFontBake bake;
    int row = 0;  // rows sent
};

// Defined here, like the destructor, because the unique_ptr must see Loading complete and the
// header only declares it.
TextAtlas::TextAtlas() = default;

TextAtlas::~TextAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

std::vector<std::string> TextAtlas::Candidates(bool bold) {
    const std::string base = "/usr/share/fonts/truetype/";
    std::vector<std::string> files = {base + "comfortaa/Comfortaa-Bold.ttf",
                                      base + "dejavu/DejaVuSans-Bold.ttf"};
    // The regular face goes in front of the bold ones, which stay as fallbacks.
    if (!bold) files.insert(files.begin(), base + "comfortaa/Comfortaa-Regular.ttf");
    files.push_back(base + "dejavu/DejaVuSans.ttf");
    return files;
}

bool TextAtlas::Load(bool bold) {
    while (!LoadStep(bold)) {
    }
    return _loaded;
}

bool TextAtlas::OpenNextFont(Loading& loading) {
    while (loading.next < loading.candidates.size()) {
        // `next` moves on before the file is tried, so a font that is missing, or whose bake fails
        // later, is not tried again.
        std::ifstream file(loading.candidates[loading.next++], std::ios::binary);
        if (!file) continue;
        std::vector<unsigned char> font((std::istreambuf_iterator<char>(file)), {});
        if (loading.bake.Begin(std::move(font), kSize, kPixelHeight)) return true;
    }
    return false;
}

void TextAtlas::MakeStorage() {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A driver on a thread of its own makes (and clears) the storage there, before the rows come.
    glFlush();
}

void TextAtlas::SendRows(Loading& loading, int rows) {
    // The last batch is cut to what is left; with 512 rows at 128 a call, four calls fill the
    // texture.
    rows = std::min(rows, kSize - loading.row);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One byte a pixel, so row 128 starts at byte 128 * 512 = 65536.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, loading.row, kSize, rows, GL_RED, GL_UNSIGNED_BYTE,
                    loading.bake.Pixels().data() + std::size_t(loading.row) * kSize);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    loading.row += rows;
}

bool TextAtlas::LoadStep(bool bold) {
    // A failure is final too, which keeps the warning to one. `bold` counts only in the call that
    // creates the record.
    if (_loaded || _failed) return true;
    if (!_loading) {
        _loading = std::make_unique<Loading>();
        _loading->candidates = Candidates(bold);
    }
    Loading& loading = *_loading;
    if (!loading.opened || loading.bake.Failed()) {
        // A face whose glyphs do not fit gives way to the next one.
        loading.opened = OpenNextFont(loading);
        if (loading.opened) return false;
        _loading.reset();
        _failed = true;
        Log::Warning(
            "3D text: no font found (tried the comfortaa and dejavu faces); labels are not drawn");
        return true;
    }
    if (!loading.bake.IsDone()) {
        loading.bake.Step(kGlyphsAStep);
        return false;
    }
    // The bake is finished by now; storage gets a step of its own, and rows start with the next
    // call.
    if (!_texture) {
        MakeStorage();
        return false;
    }
    SendRows(loading, kRowsAStep);
    if (loading.row < kSize) return false;
    // Layout needs these boxes after the bake is gone, so they are copied before the reset.
    for (int i = 0; i < LabelFontBake::kCount; ++i) _glyphs[i] = loading.bake.GlyphAt(i);
    _loading.reset();  // the pixels live on the GPU now
    _loaded = true;
    return true;
}

void TextAtlas::Layout(const std::string& text, float height, const Vec2& anchor,
                       std::vector<GlyphVertex>& out) const {
    // Emptied before the early return, so a reused vector never keeps the quads of an earlier
    // text.
    out.clear();
    if (!_loaded || text.empty()) return;
    // Glyph boxes in baked pixels, y down from the baseline; flipped to y up below.
    float pen = 0, top = 0, bottom = 0;
    struct Box {
        float x0, y0, x1, y1;
        const LabelFontBake::Glyph* glyph;
    };
    std::vector<Box> boxes;
    for (unsigned char c : text) {
        // Works byte by byte: a UTF-8 character of two bytes shows as two question marks.
        if (c < 32 || c >= 128) c = '?';
        const LabelFontBake::Glyph& g = _glyphs[c - LabelFontBake::kFirst];
        // With yoff -40 and a box 50 pixels tall, y0 is 40 and y1 is -10.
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
    // The point that lands on the local origin: for a width of 100, top 40 and bottom -10, anchor
    // (0.5, 0.5) gives (50, 15).
    const Vec2 origin{width * anchor.x, bottom + tall * anchor.y};
    for (const Box& b : boxes) {
        const LabelFontBake::Glyph& g = *b.glyph;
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
