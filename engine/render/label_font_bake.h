#pragma once
// The 3D labels' font baked into a single-channel bitmap a few glyphs at a time, so that the bake
// can be spread over the frames of a splash instead of stopping one of them. Glyphs are laid out
// in rows from the top left with a pixel between them, the printable ASCII characters in order;
// the bitmap comes out as a one-call bake of the same font would make it.

#include <memory>
#include <vector>

namespace zorvik {

class LabelFontBake {
public:
    static constexpr int kFirst = 32;
    static constexpr int kCount = 96;

    // Where a glyph lies in the bitmap, and how it sits on the line (in baked pixels).
    struct Glyph {
        unsigned short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float xoff = 0, yoff = 0, xadvance = 0;
    };

    // Starts on `font` (the bytes of a TrueType file) into a `size` x `size` bitmap, glyphs
    // `pixelHeight` tall; false when the bytes are no font.
    bool Begin(std::vector<unsigned char> font, int size, float pixelHeight);
    // Bakes up to `glyphs` more; false when a glyph does not fit the bitmap (the bake is then
    // over, and failed).
    bool Step(int glyphs);
    bool IsDone() const { return _next >= kCount; }
    bool Failed() const { return _failed; }

    const std::vector<unsigned char>& Pixels() const { return _pixels; }
    const Glyph& GlyphAt(int index) const { return _glyphs[index]; }
    int Size() const { return _size; }

    LabelFontBake();
    ~LabelFontBake();
    LabelFontBake(const LabelFontBake&) = delete;
    LabelFontBake& operator=(const LabelFontBake&) = delete;

private:
    struct Face;
    std::unique_ptr<Face> _face;
    std::vector<unsigned char> _pixels;
    Glyph _glyphs[kCount] = {};
    int _size = 0;
    int _next = kCount;
    int _x = 1, _y = 1, _bottom = 1;  // the pen and the bottom of the row so far
    bool _failed = false;
};

}  // namespace zorvik
