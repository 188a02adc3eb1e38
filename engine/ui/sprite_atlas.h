#pragma once
// The game's sprites: one texture made at build time from the SVG art in content/art (rasterised
// by rsvg-convert, packed by zorvik-atlas-pack) and an index that names every picture's rectangle
// and nine-slice border.
//
//     image.sprite = SpriteAtlas::Default().Get("coin");
//
// The default atlas is looked for in $ZORVIK_ART_DIR, in the build tree's art/ (see Paths), next
// to the binary, and in the build tree it was compiled in. Missing or broken files leave an empty
// atlas and one log line; images then draw their plain colour.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ui_draw_list.h"
#include "engine/ui/sprite.h"

namespace zorvik {

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The game's atlas, loaded on first use.
    static SpriteAtlas& Default();
    // Directories tried for ui_atlas.png and ui_atlas.json, in order.
    static std::vector<std::string> SearchDirectories();

    // Reads the atlas and its JSON index: the ready-made levels beside the PNG when the build
    // made them (nothing decoded or kept in memory), else the PNG. On failure keeps what it had
    // and says why in `error`.
    bool Load(const std::string& pngPath, const std::string& indexPath, std::string* error);
    // Builds an atlas from pixels already in memory (tools and tests): RGBA rows from the top,
    // straight alpha, and the index as JSON text.
    bool LoadFromMemory(int width, int height, const unsigned char* rgba,
                        const std::string& indexJson, std::string* error);

    // The sprite of that name, or null.
    const Sprite* Find(std::string_view name) const;
    // Like Find, with one log line per missing name.
    const Sprite* Get(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t Count() const { return _sprites.size(); }
    const UiTexture& Texture() const { return _texture; }
    bool IsLoaded() const { return !_texture.IsEmpty(); }

private:
    bool LoadMapped(const std::string& mipsPath, const std::string& indexJson, std::string* error);
    void Adopt(UiTexture texture, std::map<std::string, Sprite, std::less<>> sprites);
    bool ParseIndex(const std::string& json, int width, int height,
                    std::map<std::string, Sprite, std::less<>>& out, std::string* error);

    UiTexture _texture;
    std::map<std::string, Sprite, std::less<>> _sprites;
    mutable std::vector<std::string> _reportedMissing;
};

}  // namespace zorvik
