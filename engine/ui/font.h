#pragma once
// The UI's typeface: glyphs baked on first use, as signed distance fields, into one single-channel
// texture, so text stays sharp at any size and can carry an outline and a soft shadow.
//
// A font is a list of faces: the first that has a character draws it (a rounded display face, then
// a plain fallback for accents and symbols it lacks). The default font's faces are the files named
// in content/fonts.json that exist on this machine, else a built-in list of Debian font paths.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/ui_draw_list.h"

namespace zorvik {

class Font {
public:
    // Glyphs are baked at this pixel height; text of any size scales their quads.
    static constexpr float kBakeSize = 48.0f;
    // Distance-field reach around each glyph, in baked pixels: the widest outline or shadow blur.
    static constexpr int kSpread = 8;

    struct Glyph {
        char32_t codePoint = 0;
        int face = -1;
        int index = 0;
        float advance = 0;  // baked pixels
        Vec2 boxMin{0, 0};  // the quad, from the pen on the baseline, y up, baked pixels
        Vec2 boxMax{0, 0};
        Vec2 uvTopLeft{0, 0};
        Vec2 uvBottomRight{0, 0};
        bool visible = false;  // has a bitmap (spaces do not)
    };

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font, loaded on first use (empty, with one log line, when no face is found).
    static Font& Default();
    // The font files tried by Default(), most wanted first.
    static std::vector<std::string> Candidates();
    // The font files a fonts.json lists, display faces first; what is wrong with it goes to
    // `problems`, one line each naming the file and the field. A missing file lists nothing.
    static std::vector<std::string> ReadFontList(const std::string& path,
                                                 std::vector<std::string>& problems);
    // The same for the text of a fonts.json, named `file` in the problems.
    static std::vector<std::string> ParseFontList(std::string_view text, const std::string& file,
                                                  std::vector<std::string>& problems);

    // Adds every face of Candidates() that exists on this machine.
    void AddDefaultFaces();
    // Adds a face from a TrueType or OpenType file; false with the reason on failure.
    bool AddFace(const std::string& path, std::string* error = nullptr);
    bool IsLoaded() const { return !_faces.empty(); }
    const std::string& PrimaryPath() const;

    // The glyph for `codePoint`, baked now if it is new. Characters no face has come out as an
    // empty box, so a name in a script the fonts lack still shows how many letters it has.
    const Glyph& GetGlyph(char32_t codePoint);
    // Whether some face draws `codePoint` (false: it comes out as the box).
    bool HasCharacter(char32_t codePoint) const;
    // Extra advance between two glyphs of the same face, baked pixels.
    float Kerning(const Glyph& left, const Glyph& right) const;

    // Vertical metrics of the first face, baked pixels (descent is negative).
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }

    const UiTexture& Texture() const { return _texture; }
    std::size_t GlyphCount() const { return _glyphs.size(); }

    // Glyphs baked ahead (at build time, for every phrase the game ships) so that no text has to
    // bake while the game plays. Save writes every glyph baked so far with the atlas; Load takes
    // them in place of baking, but only when the file was made from the same font files as this
    // font's faces. False (with the reason) otherwise, changing nothing.
    bool SaveBaked(const std::string& path, std::string* error = nullptr) const;
    bool LoadBaked(const std::string& path, std::string* error = nullptr);
    // The baked glyphs' file the default font looks for: ui_glyphs.bin in the art directories.
    static std::string BakedFileName() { return "ui_glyphs.bin"; }

private:
    struct Face;
    bool Bake(Glyph& glyph);
    const Glyph& MissingGlyph();
    bool Place(Glyph& glyph, const unsigned char* sdf, int width, int height, int xoff, int yoff);
    bool Reserve(int width, int height, int& x, int& y);
    void Grow();
    // What the baked file must have been made from: every face's path, size and change time.
    std::string FacesKey() const;

    std::vector<std::unique_ptr<Face>> _faces;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unique_ptr<Glyph> _missing;
    UiTexture _texture;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    bool _reportedFull = false;
};

}  // namespace zorvik
