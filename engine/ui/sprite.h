#pragma once
// A picture in a texture: a rectangle of the sprite atlas, with the pixel border that stays
// unstretched when an image is drawn nine-sliced. Sprites live as long as the atlas that holds
// them (for the game's atlas, the whole run), so images keep plain pointers to them.

#include <string>

#include "engine/math/math.h"
#include "engine/render/ui_draw_list.h"

namespace zorvik {

struct Sprite {
    std::string name;
    const UiTexture* texture = nullptr;
    // Texture coordinates of the picture's corners (v runs down the texture rows).
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    Vec2 size{0, 0};          // pixels, which are canvas units at native size
    Vec4 border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    // The mip level that holds the picture at one texel a canvas unit: 1 for art baked at twice
    // that, so that a screen drawn at half the layout's size keeps all of its detail without
    // the atlas's full-size level.
    int nativeLevel = 0;

    // The texture coordinate of the point `fraction` (0..1 across and up) of the picture.
    Vec2 UvAt(const Vec2& fraction) const {
        return {uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * fraction.x,
                uvBottomRight.y + (uvTopLeft.y - uvBottomRight.y) * fraction.y};
    }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace zorvik
