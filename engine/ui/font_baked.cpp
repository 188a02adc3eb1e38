// Font::SaveBaked and Font::LoadBaked: the glyph atlas and its table in one file.
//
// Layout (native byte order, which the build machine and the game share): "ZVKGLY01"; the faces'
// key (length, bytes); the bake size and the spread; the atlas size and the packing shelf; the
// glyph count and each glyph's fields; then the atlas's pixels.

#include <cstring>
#include <fstream>
#include <optional>
#include <type_traits>

#include "engine/ui/font.h"

#include "engine/core/text_file.h"

namespace zorvik {

namespace {

// Compared before anything else is read. No other field tells one layout from another, so a
// changed layout needs a changed tag.
constexpr char kMagic[8] = {'Z', 'V', 'K', 'G', 'L', 'Y', '0', '1'};

// Gathers the file in memory. Values go in as raw bytes, one field at a time, so no struct padding
// reaches the file and Reader can take them back in the same order and widths.
class Writer {
public:
    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const char*>(&value);
        _out.append(bytes, sizeof value);
    }
    void PutBytes(const void* data, std::size_t size) {
        _out.append(static_cast<const char*>(data), size);
    }
    const std::string& Bytes() const { return _out; }

private:
    std::string _out;
};

// Refers to the caller's string without copying it, so that string has to outlive the reader.
class Reader {
public:
    explicit Reader(const std::string& in) : _in(in) {}
    template <class T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return GetBytes(&value, sizeof value);
    }
    bool GetBytes(void* out, std::size_t size) {
        // The position never passes the end, so the subtraction cannot wrap, whereas adding a huge
        // size to the position could. A refused read moves nothing.
        if (size > _in.size() - _at) return false;
        std::memcpy(out, _in.data() + _at, size);
        _at += size;
        return true;
    }
    bool AtEnd() const { return _at == _in.size(); }

private:
    const std::string& _in;
    std::size_t _at = 0;
};

// Returns false so that a caller can report and leave in one statement; the reason is dropped when
// no one asked for it.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

void PutVec2(Writer& w, const Vec2& v) {
    w.Put(v.x);
    w.Put(v.y);
}

bool GetVec2(Reader& r, Vec2& v) {
    return r.Get(v.x) && r.Get(v.y);
}

}  // namespace

bool Font::SaveBaked(const std::string& path, std::string* error) const {
    Writer w;
    w.PutBytes(kMagic, sizeof kMagic);
    const std::string key = FacesKey();
    // Sizes and counts are cast to fixed widths, so the layout does not depend on the platform's
    // size_t or int.
    w.Put(std::uint32_t(key.size()));
    w.PutBytes(key.data(), key.size());
    w.Put(kBakeSize);
    w.Put(std::int32_t(kSpread));
    // The shelf is saved with the atlas so that glyphs baked after loading are packed behind
    // these.
    for (int v : {_texture.width, _texture.height, _shelfX, _shelfY, _shelfHeight})
        w.Put(std::int32_t(v));
    w.Put(std::uint32_t(_glyphs.size()));
    for (const auto& [codePoint, g] : _glyphs) {
        w.Put(std::uint32_t(codePoint));
        w.Put(std::uint32_t(g.codePoint));
        w.Put(std::int32_t(g.face));
        w.Put(std::int32_t(g.index));
        w.Put(g.advance);
        for (const Vec2& v : {g.boxMin, g.boxMax, g.uvTopLeft, g.uvBottomRight}) PutVec2(w, v);
        w.Put(std::uint8_t(g.visible ? 1 : 0));
    }
    w.PutBytes(_texture.pixels.data(), _texture.pixels.size());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(w.Bytes().data(), std::streamsize(w.Bytes().size()));
    file.close();
    // Tested after close, which flushes, so a failed open, write or flush all end here.
    return file ? true : Fail(error, path + ": cannot be written");
}

// Everything is read into locals and checked first; the members are assigned only once the last
// byte fits. References from GetGlyph do not survive a successful load.
bool Font::LoadBaked(const std::string& path, std::string* error) {
    std::string problem;
    const std::optional<std::string> read = ReadTextFile(path, problem);
    if (!read) return Fail(error, path + ": " + problem);
    const std::string& bytes = *read;
    Reader r(bytes);
    char magic[sizeof kMagic];
    std::uint32_t keySize = 0;
    // A key cannot be longer than the file, so a damaged length is refused before a string of that
    // size is allocated.
    if (!r.GetBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
        !r.Get(keySize) || keySize > bytes.size())
        return Fail(error, path + ": not a glyph file of this game");
    std::string key(keySize, '\0');
    float bakeSize = 0;
    std::int32_t spread = 0;
    if (!r.GetBytes(key.data(), keySize) || !r.Get(bakeSize) || !r.Get(spread))
        return Fail(error, path + ": cut short");
    // Face numbers, glyph indices and distances hold only for the same fonts, bake size and
    // spread, so any difference refuses the file.
    if (key != FacesKey() || bakeSize != kBakeSize || spread != kSpread)
        return Fail(error, path + ": made from other font files or settings");
    std::int32_t size[5] = {};
    for (std::int32_t& v : size)
        if (!r.Get(v)) return Fail(error, path + ": cut short");
    const auto [width, height, shelfX, shelfY, shelfHeight] = size;
    std::uint32_t count = 0;
    // Bounds the pixel buffer allocated below to 8192 * 8192 bytes, 64 MB, whatever the file
    // claims.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || !r.Get(count))
        return Fail(error, path + ": not a glyph file of this game");
    std::unordered_map<char32_t, Glyph> glyphs;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t codePoint = 0, own = 0;
        std::int32_t face = 0, index = 0;
        std::uint8_t visible = 0;
        Glyph g;
        bool ok = r.Get(codePoint) && r.Get(own) && r.Get(face) && r.Get(index) && r.Get(g.advance);
        for (Vec2* v : {&g.boxMin, &g.boxMax, &g.uvTopLeft, &g.uvBottomRight})
            ok = ok && GetVec2(r, *v);
        ok = ok && r.Get(visible);
        // With three faces, -1 to 2 are accepted. -1 is the empty box; a number past the list
        // would make Kerning index outside it.
        if (!ok || face < -1 || face >= int(_faces.size()))
            return Fail(error, path + ": a glyph is cut short or names no face");
        g.codePoint = char32_t(own);
        g.face = face;
        g.index = index;
        g.visible = visible != 0;
        glyphs.emplace(char32_t(codePoint), g);
    }
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height));
    // The pixels have to end exactly where the file does, so both a short atlas and leftover bytes
    // are refused.
    if (!r.GetBytes(pixels.data(), pixels.size()) || !r.AtEnd())
        return Fail(error, path + ": the atlas is cut short");
    _glyphs = std::move(glyphs);
    _texture.width = width;
    _texture.height = height;
    _texture.pixels = std::move(pixels);
    // The whole image was replaced, perhaps at another size, so marking single glyph areas would
    // not be enough.
    _texture.MarkAllChanged();
    // Without the saved shelf, the next new glyph would be packed over those just loaded.
    _shelfX = shelfX;
    _shelfY = shelfY;
    _shelfHeight = shelfHeight;
    return true;
}

}  // namespace zorvik
