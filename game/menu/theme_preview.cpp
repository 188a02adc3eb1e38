/*
 * Shows the blocks or the ship group by the theme's kind and colours its images from the theme.
 */
#include "game/menu/theme_preview.h"

#include "engine/core/game_object.h"

namespace zorvik {

namespace {

void Paint(const Ref<Image>& image, const Rgba& color) {
    if (Image* i = image.Get()) i->color = color;
}

}  // namespace

void ThemePreview::Show(const ThemeCatalog::Theme& theme) {
    const bool isBlocks = theme.kind == ThemeCatalog::Kind::Blocks;
    if (GameObject* group = blocks.Get()) group->SetActive(isBlocks);
    if (GameObject* group = ship.Get()) group->SetActive(!isBlocks);
    if (isBlocks) {
        // Swatch i takes colour i, so blockColors must hold at least the eight entries that
        // swatches has.
        for (std::size_t i = 0; i < swatches.size(); ++i) Paint(swatches[i], theme.blockColors[i]);
        return;
    }
    Paint(keel, theme.big.keel);
    Paint(side, theme.big.side);
    Paint(stripe, theme.big.stripe);
    Paint(cabin, theme.big.rim);
    Paint(roof, theme.big.roof);
}

}  // namespace zorvik
