/*
 * Packs a TrueType font's glyphs into one bitmap over several calls. Begin checks and opens the
 * font and clears the bitmap, then each Step carries on from the glyph and pen position the last
 * one left, until the glyphs run out or one does not fit. The opened font lives between those
 * calls and is dropped once the bake is complete.
 */
#include "engine/render/label_font_bake.h"

#include <stb_truetype.h>

#include "engine/core/font_file_check.h"

namespace zorvik {

// stb_truetype's info keeps a pointer into data, so the bytes must stay here, unchanged, as long
// as info is used.
struct LabelFontBake::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;
};

// Face is complete only in this file, and unique_ptr needs that to destroy it.
LabelFontBake::LabelFontBake() = default;
LabelFontBake::~LabelFontBake() = default;

bool LabelFontBake::Begin(std::vector<unsigned char> font, int size, float pixelHeight) {
    _face = std::make_unique<Face>();
    _face->data = std::move(font);
    _failed = false;
    // Set before the checks, so a refused font leaves IsDone true as well as Failed.
    _next = kCount;
    if (_face->data.empty() || size <= 2 ||
        !CheckFontFile(_face->data.data(), _face->data.size()) ||
        !stbtt_InitFont(&_face->info, _face->data.data(),
                        stbtt_GetFontOffsetForIndex(_face->data.data(), 0))) {
        _face.reset();
        _failed = true;
        return false;
    }
    _face->scale = stbtt_ScaleForPixelHeight(&_face->info, pixelHeight);
    _size = size;
    _pixels.assign(std::size_t(size) * std::size_t(size), 0);
    for (Glyph& glyph : _glyphs) glyph = {};
    _next = 0;
    _x = _y = _bottom = 1;
    return true;
}

bool LabelFontBake::Step(int glyphs) {
    if (_failed) return false;
    for (int n = 0; n < glyphs && _next < kCount; ++n, ++_next) {
        const stbtt_fontinfo& info = _face->info;
        const float scale = _face->scale;
        const int g = stbtt_FindGlyphIndex(&info, kFirst + _next);
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&info, g, &advance, &bearing);
        stbtt_GetGlyphBitmapBox(&info, g, scale, scale, &x0, &y0, &x1, &y1);
        const int width = x1 - x0, height = y1 - y0;
        // With _size 64, _x 50 and a width of 13, 50 + 13 + 1 reaches 64, so the glyph starts a
        // new row at x 1.
        if (_x + width + 1 >= _size) {  // on to the next row
            _y = _bottom;
            _x = 1;
        }
        if (_y + height + 1 >= _size) {
            _failed = true;
            _next = kCount;
            return false;
        }
        stbtt_MakeGlyphBitmap(&info, _pixels.data() + _x + std::size_t(_y) * std::size_t(_size),
                              width, height, _size, scale, scale, g);
        _glyphs[_next] = {(unsigned short)_x,
                          (unsigned short)_y,
                          (unsigned short)(_x + width),
                          (unsigned short)(_y + height),
                          float(x0),
                          float(y0),
                          scale * float(advance)};
        _x += width + 1;
        if (_y + height + 1 > _bottom) _bottom = _y + height + 1;
    }
    if (IsDone()) _face.reset();  // the font's bytes are not needed past the bake
    return true;
}

}  // namespace zorvik
