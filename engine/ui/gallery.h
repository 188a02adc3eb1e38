#pragma once
// The UI gallery (`zorvik --ui-gallery`): every widget and every sprite of the atlas on one
// scrolling screen, for people checking the look and for screenshot tests. Call it on a fresh
// scene before the scene starts; it needs nothing else of the game.

#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace zorvik::ui {

// Screen places the screenshot test checks: centres of three plain swatches in the fixed title
// bar, in canvas units from the canvas's top left, and their colours.
struct GallerySwatch {
    Vec2 fromTopLeft;
    Rgba color;
};
inline constexpr GallerySwatch kGallerySwatches[] = {
    {{820, 96}, {1.0f, 0.36f, 0.42f, 1}},
    {{900, 96}, {0.36f, 0.81f, 0.32f, 1}},
    {{980, 96}, {0.25f, 0.66f, 0.96f, 1}},
};

// Sections a program adds below the engine's own (the game's widgets), in the same look.
using GalleryExtras = std::function<void(Transform& content)>;
Canvas& BuildGallery(Scene& scene, const GalleryExtras& extras = {});
// A titled card of the gallery's column; its widgets go into the returned card.
RectTransform& GallerySection(Transform& content, const std::string& title);

}  // namespace zorvik::ui
