/*
 * Finds a face for each character asked for, renders its distance field and packs it into a shared
 * atlas. A request to GetGlyph that misses the cache goes through the faces in order, then Bake,
 * Place and Reserve, which calls Grow when the atlas has no room left. The glyph table, the
 * texture and the shelf position belong together: a step that changes one has to keep the others
 * in line. Faces are added before the first glyph is asked for, because a cached answer is not
 * looked up again, and before LoadBaked, which compares the font files behind them.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/font_file_check.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/mapped_file.h"
#include "engine/core/text_file.h"
#include "engine/platform/paths.h"
#include "engine/ui/sprite_atlas.h"

namespace zorvik {

namespace {

// The atlas is square and doubles from 1024 to 2048 to 4096, one byte per pixel, so it takes 1 MB
// at first and 16 MB at most.
constexpr int kStartSize = 1024;
constexpr int kMaxSize = 4096;
// Empty pixels left between neighbours on a shelf and between one shelf and the next.
constexpr int kGap = 1;
// stb_truetype writes 128 on the outline and 16 steps per baked pixel.
constexpr unsigned char kOnEdge = 128;
// At 16 steps per pixel the value falls from 128 to 0 exactly 8 pixels outside the outline, which
// is kSpread. A change to one of the three numbers has to be matched in the others, or the field
// is cut off before it fades out.
constexpr float kDistanceScale = 16.0f;

std::vector<std::string> BuiltInCandidates() {
    return {
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
        "/usr/share/fonts/truetype/league-spartan/LeagueSpartan-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
}

std::string FontsJsonPath() {
    return Paths::Content("fonts.json");
}

}  // namespace

// Held through a unique_ptr, so a Face keeps its address while the list of faces grows.
struct Font::Face {
    std::string path;
    // Mapped: layout reads the kerning and the few glyphs the baked file lacks, nothing more.
    MappedFile data;
    // Points into the mapped bytes above, so the mapping has to live as long as this does.
    stbtt_fontinfo info{};
    float scale = 1;
};

// Zero in the field means far outside any outline, so unused parts of the atlas draw nothing.
Font::Font() {
    _texture.width = kStartSize;
    _texture.height = kStartSize;
    _texture.format = UiTexture::Format::R8;
    _texture.pixels.assign(std::size_t(kStartSize) * kStartSize, 0);
}

// Defined here because destroying the list of faces needs the complete Face, which the header only
// declares.
Font::~Font() = default;

std::vector<std::string> Font::ReadFontList(const std::string& path,
                                            std::vector<std::string>& problems) {
    // No list at all means the built-in one.
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(path, ec)) return {};
    std::string problem;
    const std::optional<std::string> text = ReadTextFile(path, problem);
    if (!text) {
        problems.push_back(path + ": " + problem);
        return {};
    }
    return ParseFontList(*text, path, problems);
}

// Keeps every usable entry and reports the rest, so one bad field does not lose the whole list.
// Only text that does not parse, or whose top level is not an object, gives an empty result.
std::vector<std::string> Font::ParseFontList(std::string_view text, const std::string& path,
                                             std::vector<std::string>& problems) {
    std::vector<std::string> files;
    // A wrong second entry reads "fonts.json: display[1]: expected the path of a font file"; with
    // no field to name, the middle part is dropped.
    auto problem = [&](const std::string& where, const std::string& message) {
        problems.push_back(path + ": " + (where.empty() ? "" : where + ": ") + message);
    };
    JsonParseError error;
    const std::optional<nlohmann::json> json = JsonParse::Parse(text, error);
    if (!json) {
        problem(error.path, error.message);
        return files;
    }
    if (!json->is_object()) {
        problem("", "expected an object with the lists \"display\" and \"fallback\"");
        return files;
    }
    // The JSON library's default object iterates its keys in sorted order, so "display" comes
    // before "fallback" however the file arranges them. The order of the result is the order in
    // which faces are tried.
    for (const auto& [key, value] : json->items()) {
        if (key != "display" && key != "fallback") {
            problem(key, "is not a known field (known: display, fallback)");
            continue;
        }
        if (!value.is_array()) {
            problem(key, "expected a list of font files");
            continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i].is_string())
                files.push_back(value[i].get<std::string>());
            else
                problem(key + "[" + std::to_string(i) + "]", "expected the path of a font file");
        }
    }
    return files;
}

std::vector<std::string> Font::Candidates() {
    std::vector<std::string> problems;
    std::vector<std::string> files = ReadFontList(FontsJsonPath(), problems);
    for (const std::string& problem : problems) Log::Warning(problem);
    // Built-in paths go after the listed ones, and a path already listed keeps its earlier place.
    // With an empty or unreadable list they are all that remains.
    for (const std::string& builtIn : BuiltInCandidates())
        if (std::find(files.begin(), files.end(), builtIn) == files.end()) files.push_back(builtIn);
    return files;
}

void Font::AddDefaultFaces() {
    // The first existing display face, then every other existing file as a fallback.
    for (const std::string& path : Candidates()) {
        if (!std::filesystem::exists(path)) continue;
        std::string error;
        // A file that fails to load is logged and passed over; the next candidate then takes its
        // place in the order.
        if (!AddFace(path, &error)) Log::Warning(error);
    }
}

Font& Font::Default() {
    // Made once, on the first call, and never deleted, so the reference stays usable while other
    // static objects are torn down at exit.
    static Font* font = [] {
        auto* made = new Font();
        made->AddDefaultFaces();
        if (!made->IsLoaded()) {
            Log::Error("no font found for the UI; text is not drawn");
            // Without faces GetGlyph still answers, with invisible glyphs of zero advance, so
            // callers need no special case.
            return made;
        }
        // The build bakes every phrase the game ships; text beyond them bakes as it appears.
        for (const std::string& dir : SpriteAtlas::SearchDirectories()) {
            const std::string baked = dir + "/" + BakedFileName();
            if (!std::filesystem::exists(baked)) continue;
            std::string error;
            // The first file that loads ends the search. A refused one leaves the font as it was,
            // so the next directory can still be tried.
            if (made->LoadBaked(baked, &error)) break;
            Log::Info("UI glyphs: ", error, "; glyphs bake as text appears");
        }
        return made;
    }();
    return *font;
}

const std::string& Font::PrimaryPath() const {
    // Gives the returned reference something lasting to name when there are no faces.
    static const std::string none;
    return _faces.empty() ? none : _faces.front()->path;
}

// The face joins the list only after every check has passed, so a failure leaves the font
// unchanged. Its position in the list is the number glyphs store as their face.
bool Font::AddFace(const std::string& path, std::string* error) {
    auto face = std::make_unique<Face>();
    face->path = path;
    if (!face->data.Open(path, error)) return false;
    std::string damaged;
    // Runs before stb_truetype sees the data, because that library follows the offsets in a font
    // file without checking them against its size.
    if (!CheckFontFile(face->data.Data(), face->data.Size(), &damaged)) {
        if (error) *error = path + ": not a font the game can read (" + damaged + ")";
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(face->data.Data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.Data(), offset)) {
        if (error) *error = path + ": not a font stb_truetype can read";
        return false;
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, kBakeSize);
    // Line metrics come from the first face alone, so lines keep their height when a fallback
    // draws some of the characters.
    if (_faces.empty()) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
        _ascent = float(ascent) * face->scale;
        _descent = float(descent) * face->scale;
        _lineGap = float(gap) * face->scale;
    }
    _faces.push_back(std::move(face));
    return true;
}

// The reference stays valid as more glyphs are added, since an unordered_map does not move its
// elements, but LoadBaked replaces the table. A later Grow changes the texture coordinates in
// place, so coordinates copied out before it no longer match the atlas.
const Font::Glyph& Font::GetGlyph(char32_t codePoint) {
    if (auto it = _glyphs.find(codePoint); it != _glyphs.end()) return it->second;
    Glyph glyph;
    glyph.codePoint = codePoint;
    for (std::size_t f = 0; f < _faces.size(); ++f) {
        const int index = stbtt_FindGlyphIndex(&_faces[f]->info, int(codePoint));
        // Index 0 is the font's own glyph for a missing character, so it counts as not found and
        // the next face is asked.
        if (index != 0) {
            glyph.face = int(f);
            glyph.index = index;
            break;
        }
    }
    if (glyph.face < 0) {
        if (_faces.empty()) return _glyphs.emplace(codePoint, glyph).first->second;
        // The copy shares the box's one place in the atlas, so any number of missing characters
        // costs a single bitmap. Its face stays -1, which keeps Kerning away from it.
        Glyph box = MissingGlyph();
        box.codePoint = codePoint;
        return _glyphs.emplace(codePoint, box).first->second;
    }
    const Face& face = *_faces[std::size_t(glyph.face)];
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, glyph.index, &advance, &bearing);
    // Set before baking and kept whatever Bake returns, so a space, which has no bitmap, still
    // moves the pen.
    glyph.advance = float(advance) * face.scale;
    Bake(glyph);
    return _glyphs.emplace(codePoint, glyph).first->second;
}

bool Font::HasCharacter(char32_t codePoint) const {
    for (const auto& face : _faces)
        if (stbtt_FindGlyphIndex(&face->info, int(codePoint)) != 0) return true;
    return false;
}

// Builds the box on the first call and returns the same one afterwards. At a bake size of 48 it is
// 22.08 by 31.68 pixels, in a bitmap of 39 by 48 with the spread on each side.
const Font::Glyph& Font::MissingGlyph() {
    if (_missing) return *_missing;
    _missing = std::make_unique<Glyph>();
    Glyph& glyph = *_missing;
    // A hollow box about the size of a capital, drawn as a distance field like any glyph.
    const float boxWidth = kBakeSize * 0.46f, boxHeight = kBakeSize * 0.66f, stroke = 3.5f;
    const float bearing = kBakeSize * 0.06f;
    glyph.advance = boxWidth + 2 * bearing;
    const int width = int(std::ceil(boxWidth)) + 2 * kSpread;
    const int height = int(std::ceil(boxHeight)) + 2 * kSpread;
    const Vec2 centre{float(width) * 0.5f, float(height) * 0.5f};
    // Signed distance to a centred rectangle, positive inside.
    auto inside = [&centre](const Vec2& p, const Vec2& half) {
        const Vec2 q = glm::abs(p - centre) - half;
        return -(glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f));
    };
    const Vec2 outer{boxWidth * 0.5f, boxHeight * 0.5f};
    const Vec2 inner = outer - Vec2(stroke);
    std::vector<unsigned char> sdf(std::size_t(width * height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const Vec2 p{float(column) + 0.5f, float(row) + 0.5f};
            // Positive only between the two rectangles: inside the outer one and outside the inner
            // one. Halfway through the 3.5 pixel stroke the distance is 1.75, which gives 128 + 28
            // = 156.
            const float d = std::min(inside(p, outer), -inside(p, inner));
            sdf[std::size_t(row * width + column)] = static_cast<unsigned char>(
                std::clamp(float(kOnEdge) + d * kDistanceScale, 0.0f, 255.0f));
        }
    }
    // The bitmap starts 2 - 8 = -6 pixels from the pen, and its top row lies 40 above the
    // baseline. The lowest 8 of its 48 rows are spread below the baseline, so the box itself
    // stands on it.
    Place(glyph, sdf.data(), width, height, int(bearing) - kSpread, -(height - kSpread));
    return glyph;
}

// Needs a glyph whose face and index are already set. False means nothing to draw or no room in
// the atlas; either way the glyph stays invisible.
bool Font::Bake(Glyph& glyph) {
    const Face& face = *_faces[std::size_t(glyph.face)];
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&face.info, face.scale, glyph.index, kSpread, kOnEdge,
                                           kDistanceScale, &width, &height, &xoff, &yoff);
    if (!sdf) return false;  // blank glyphs (spaces) have nothing to draw
    const bool placed = Place(glyph, sdf, width, height, xoff, yoff);
    stbtt_FreeSDF(sdf, nullptr);
    return placed;
}

// Copies a baked distance field into the texture and points the glyph at it; `yoff` is the top
// row's offset below the baseline, as stb gives it.
bool Font::Place(Glyph& glyph, const unsigned char* sdf, int width, int height, int xoff,
                 int yoff) {
    int x = 0, y = 0;
    if (!Reserve(width, height, x, y)) {
        // Warned about once per font, though each new glyph still tries for room.
        if (!_reportedFull) Log::Warning("UI glyph atlas is full; some characters are not drawn");
        _reportedFull = true;
        return false;
    }
    for (int row = 0; row < height; ++row)
        std::memcpy(
            &_texture.pixels[std::size_t(y + row) * std::size_t(_texture.width) + std::size_t(x)],
            sdf + std::size_t(row) * std::size_t(width), std::size_t(width));
    _texture.MarkChanged(x, y, width, height);
    glyph.visible = true;
    // Turns stb's downward offsets into a quad with y up: yoff -40 and height 48 give a bottom of
    // -8 and a top of 40.
    glyph.boxMin = {float(xoff), -float(yoff + height)};
    glyph.boxMax = {float(xoff + width), -float(yoff)};
    // Read after Reserve, which may have doubled the texture. The glyph being placed is not in the
    // table yet, so Grow has not scaled its coordinates.
    const float w = float(_texture.width), h = float(_texture.height);
    glyph.uvTopLeft = {float(x) / w, float(y) / h};
    glyph.uvBottomRight = {float(x + width) / w, float(y + height) / h};
    return true;
}

// Packs left to right on shelves as tall as their tallest glyph. After a glyph 39 wide at x 0 the
// next starts at 40; one that would cross the right edge opens a new shelf below.
bool Font::Reserve(int width, int height, int& x, int& y) {
    for (;;) {
        if (_shelfX + width > _texture.width) {
            _shelfY += _shelfHeight + kGap;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (width <= _texture.width && _shelfY + height <= _texture.height) break;
        if (_texture.width >= kMaxSize) return false;
        // Both sides double, so the current shelf goes on into the new right half and the loop
        // tests the same glyph again.
        Grow();
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + kGap;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

void Font::Grow() {
    // Doubling keeps every baked glyph at its pixel place; only the coordinates scale.
    const int oldWidth = _texture.width, oldHeight = _texture.height;
    std::vector<std::uint8_t> pixels(std::size_t(oldWidth) * 2 * std::size_t(oldHeight) * 2, 0);
    // Rows are copied one at a time because the stride doubles: pixel (x, y) moves from y * 1024 +
    // x to y * 2048 + x in the first growth.
    for (int row = 0; row < oldHeight; ++row)
        std::memcpy(&pixels[std::size_t(row) * std::size_t(oldWidth) * 2],
                    &_texture.pixels[std::size_t(row) * std::size_t(oldWidth)],
                    std::size_t(oldWidth));
    _texture.pixels = std::move(pixels);
    _texture.width = oldWidth * 2;
    _texture.height = oldHeight * 2;
    _texture.MarkAllChanged();
    for (auto& [codePoint, glyph] : _glyphs) {
        glyph.uvTopLeft *= 0.5f;
        glyph.uvBottomRight *= 0.5f;
    }
    // The box is kept outside the table, so it needs the same scaling for copies made later to
    // point at the right place.
    if (_missing) {
        _missing->uvTopLeft *= 0.5f;
        _missing->uvBottomRight *= 0.5f;
    }
}

// Order counts as well as content, because baked glyphs name their face by position in the list.
std::string Font::FacesKey() const {
    std::ostringstream key;
    for (const auto& face : _faces) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(face->path, ec);
        const auto changed = std::filesystem::last_write_time(face->path, ec);
        key << face->path << '\n'
            << (ec ? 0 : size) << '\n'
            << (ec ? 0
                   : std::chrono::duration_cast<std::chrono::nanoseconds>(
                         changed.time_since_epoch())
                         .count())
            << '\n';
    }
    return key.str();
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    // Glyph indices mean something only within their own face, so a pair from two faces, or with
    // the box, gets no kerning.
    if (left.face < 0 || left.face != right.face) return 0;
    const Face& face = *_faces[std::size_t(left.face)];
    return float(stbtt_GetGlyphKernAdvance(&face.info, left.index, right.index)) * face.scale;
}

}  // namespace zorvik
