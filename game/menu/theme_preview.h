#pragma once
// A small picture of a theme: a mosaic of its block colours, or a little ship in its paint.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/menu/theme_catalog.h"

namespace zorvik {

class ThemePreview : public Component {
public:
    // The eight colours a player tells apart (the two greys are one).
    std::array<Ref<Image>, 8> swatches;
    Ref<GameObject> blocks;
    Ref<GameObject> ship;
    Ref<Image> keel, side, stripe, cabin, roof;

    void Show(const ThemeCatalog::Theme& theme);
};

}  // namespace zorvik
