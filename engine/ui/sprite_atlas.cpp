/*
 * Loads a sprite atlas and its JSON index, then hands out sprites by name. Default tries each
 * directory in turn, and Load prefers the mapped mip levels over decoding the PNG. Both routes
 * parse the index into local data and reach Adopt only when everything succeeded, so a failed load
 * leaves the atlas as it was. The sprites point at the atlas's own texture member, which ties them
 * to this object.
 */
#include "engine/ui/sprite_atlas.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/ui/atlas_mips.h"

namespace zorvik {

namespace {

namespace fs = std::filesystem;

// Returns false only when the file can't be opened. An empty file gives empty text, which the
// index parser then rejects.
bool ReadText(const std::string& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    out = text.str();
    return true;
}

// Callers may pass a null error when they don't need the reason.
void Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

std::string ExecutableDirectory() {
    std::error_code ec;
    // This link exists on Linux. Where it can't be read the result is empty and the search skips
    // this directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::vector<std::string> SpriteAtlas::SearchDirectories() {
    std::vector<std::string> dirs;
    // Order is priority: the environment variable overrides every other place, and the first
    // directory that loads wins.
    if (const char* explicitDir = std::getenv("ZORVIK_ART_DIR")) dirs.emplace_back(explicitDir);
    dirs.push_back(Paths::BuildDirectory() + "/art");
    const std::string exe = ExecutableDirectory();
    if (!exe.empty()) dirs.push_back(exe + "/art");
#ifdef ZORVIK_UI_ART_DIR
    dirs.emplace_back(ZORVIK_UI_ART_DIR);
#endif
    return dirs;
}

SpriteAtlas& SpriteAtlas::Default() {
    // Built once on first use and never deleted, so sprite pointers stay usable even while other
    // statics are destroyed at exit.
    static SpriteAtlas* atlas = [] {
        auto* made = new SpriteAtlas();
        std::string lastError = "no ui_atlas.png in any of the art directories";
        for (const std::string& dir : SearchDirectories()) {
            const std::string png = dir + "/ui_atlas.png";
            // A directory counts only if it has the PNG, even when its mapped levels would be
            // used. One that fails to load doesn't end the search; its reason is kept in case no
            // later one works.
            if (!fs::exists(png)) continue;
            if (made->Load(png, dir + "/ui_atlas.json", &lastError)) return made;
        }
        Log::Error("UI sprites unavailable: ", lastError, "; images draw as plain shapes");
        return made;
    }();
    return *atlas;
}

bool SpriteAtlas::Load(const std::string& pngPath, const std::string& indexPath,
                       std::string* error) {
    std::string json;
    if (!ReadText(indexPath, json)) {
        Fail(error, indexPath + ": cannot be read");
        return false;
    }
    // The build's ready-made levels load without a decode; a picture alone is decoded here.
    const std::string mips = fs::path(pngPath).replace_extension(".mips").string();
    if (fs::exists(mips)) {
        std::string mipsError;
        if (LoadMapped(mips, json, &mipsError)) return true;
        // Falling through is possible because a failed LoadMapped has changed nothing in the
        // atlas.
        Log::Warning("UI sprites: ", mipsError, "; decoding ", pngPath, " instead");
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image return RGBA whatever the file holds, which LoadFromMemory
    // expects. The pointer frees the pixels on every return, after they have been copied.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(pngPath.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        Fail(error,
             pngPath + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable"));
        return false;
    }
    std::string indexError;
    if (!LoadFromMemory(width, height, pixels.get(), json, &indexError)) {
        Fail(error, indexPath + ": " + indexError);
        return false;
    }
    return true;
}

bool SpriteAtlas::LoadMapped(const std::string& mipsPath, const std::string& indexJson,
                             std::string* error) {
    const nlohmann::json index = nlohmann::json::parse(indexJson, nullptr, false);
    // A missing or non-integer key reads as 0, and so does text that isn't valid JSON, since
    // parsing here yields a discarded value instead of throwing. The size check below then rejects
    // it.
    const auto size = [&](const char* key) {
        return index.is_object() && index.contains(key) && index[key].is_number_integer()
                   ? index[key].get<int>()
                   : 0;
    };
    const int width = size("width"), height = size("height");
    if (width <= 0 || height <= 0) {
        Fail(error, "the atlas index names no width and height");
        return false;
    }
    // Checked now, mapped again at upload: nothing of it stays in memory in between or after.
    if (atlas_mips::Map(mipsPath, width, height, error).levels.empty()) return false;
    std::map<std::string, Sprite, std::less<>> sprites;
    if (!ParseIndex(indexJson, width, height, sprites, error)) return false;
    UiTexture texture;
    texture.width = width;
    texture.height = height;
    texture.format = UiTexture::Format::Rgba8;
    texture.mipmaps = true;
    // Counting on from the current texture gives a reload a different version from the one it
    // replaces.
    texture.version = _texture.version + 1;
    texture.wholeVersion = texture.version;
    // Captures copies because the function runs after this call has returned. The file has to stay
    // in place until then; if mapping fails at that point, the error is logged and empty levels
    // are returned.
    texture.levels = [mipsPath, width, height] {
        std::string problem;
        UiTexture::Levels levels = atlas_mips::Map(mipsPath, width, height, &problem);
        if (levels.levels.empty()) Log::Error("UI sprites: ", problem);
        return levels;
    };
    Adopt(std::move(texture), std::move(sprites));
    return true;
}

void SpriteAtlas::Adopt(UiTexture texture, std::map<std::string, Sprite, std::less<>> sprites) {
    _texture = std::move(texture);
    _sprites = std::move(sprites);
    // Set only after the move, because ParseIndex leaves the pointer null and the address must be
    // that of the member. Replacing the map also destroys the old sprites, so pointers from Find
    // or Get don't survive another load.
    for (auto& [name, sprite] : _sprites) sprite.texture = &_texture;
    _reportedMissing.clear();
}

bool SpriteAtlas::LoadFromMemory(int width, int height, const unsigned char* rgba,
                                 const std::string& indexJson, std::string* error) {
    if (width <= 0 || height <= 0 || !rgba) {
        Fail(error, "empty atlas image");
        return false;
    }
    std::map<std::string, Sprite, std::less<>> sprites;
    if (!ParseIndex(indexJson, width, height, sprites, error)) return false;
    UiTexture texture;
    texture.width = width;
    texture.height = height;
    texture.format = UiTexture::Format::Rgba8;
    texture.mipmaps = true;
    texture.version = _texture.version + 1;
    texture.wholeVersion = texture.version;
    // Copies the pixels, so the caller keeps ownership of its buffer. Widening before multiplying
    // matters: 32768 by 32768 by 4 doesn't fit in an int.
    texture.pixels.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    // Premultiplied so that filtering never bleeds the colour of transparent pixels into edges.
    atlas_mips::Premultiply(texture.pixels);
    Adopt(std::move(texture), std::move(sprites));
    return true;
}

// Fills out entry by entry and stops at the first bad one, so after a failure it may hold some
// sprites. Callers pass a local map and discard it then.
bool SpriteAtlas::ParseIndex(const std::string& json, int width, int height,
                             std::map<std::string, Sprite, std::less<>>& out, std::string* error) {
    const nlohmann::json index = nlohmann::json::parse(json, nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("sprites") ||
        !index["sprites"].is_object()) {
        Fail(error, "not an atlas index (expected an object with \"sprites\")");
        return false;
    }
    for (const auto& [name, entry] : index["sprites"].items()) {
        const char* fields[] = {"x", "y", "w", "h"};
        int v[4] = {};
        for (int i = 0; i < 4; ++i) {
            // An entry that isn't an object also ends here, because contains returns false for it.
            if (!entry.contains(fields[i]) || !entry[fields[i]].is_number_integer()) {
                Fail(error, "sprites." + name + "." + fields[i] + ": expected an integer");
                return false;
            }
            v[i] = entry[fields[i]].get<int>();
        }
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > width ||
            v[1] + v[3] > height) {
            Fail(error, "sprites." + name + ": rectangle lies outside the atlas");
            return false;
        }
        // Art baked at twice (or four times) the texels of its size in canvas units.
        int scale = 1;
        if (entry.contains("scale")) {
            // A scale of the wrong type becomes 0, so the same check rejects it.
            scale = entry["scale"].is_number_integer() ? entry["scale"].get<int>() : 0;
            if (scale != 1 && scale != 2 && scale != 4) {
                Fail(error, "sprites." + name + ".scale: expected 1, 2 or 4");
                return false;
            }
        }
        Sprite sprite;
        sprite.name = name;
        // Size is in canvas units: a rectangle 128 texels wide at scale 2 becomes 64 units.
        sprite.size = {float(v[2]) / float(scale), float(v[3]) / float(scale)};
        // Each mip level halves the texels, so scales 1, 2 and 4 map to levels 0, 1 and 2.
        sprite.nativeLevel = scale == 4 ? 2 : scale - 1;
        // Coordinates are fractions of the whole atlas: x 256 and width 128 in an atlas 1024 wide
        // run from 0.25 to 0.375.
        sprite.uvTopLeft = {float(v[0]) / float(width), float(v[1]) / float(height)};
        sprite.uvBottomRight = {float(v[0] + v[2]) / float(width),
                                float(v[1] + v[3]) / float(height)};
        if (entry.contains("border")) {
            const auto& b = entry["border"];
            if (!b.is_array() || b.size() != 4 ||
                !std::all_of(b.begin(), b.end(), [](const auto& x) { return x.is_number(); })) {
                Fail(error, "sprites." + name + ".border: expected [left, bottom, right, top]");
                return false;
            }
            // Taken as written in the index; scale divides only the size. Without this key the
            // border stays zero on all sides.
            sprite.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(),
                             b[3].get<float>()};
        }
        out.emplace(name, std::move(sprite));
    }
    return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

const Sprite* SpriteAtlas::Get(std::string_view name) const {
    if (const Sprite* sprite = Find(name)) return sprite;
    // The list of reported names changes inside a const method, so calls from several threads
    // would need a lock.
    if (std::find(_reportedMissing.begin(), _reportedMissing.end(), name) ==
        _reportedMissing.end()) {
        _reportedMissing.emplace_back(name);
        // An atlas that never loaded stays quiet here, since Default has already logged that
        // failure.
        if (IsLoaded()) Log::Warning("no sprite named '", name, "' in the UI atlas");
    }
    return nullptr;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    return names;
}

}  // namespace zorvik
