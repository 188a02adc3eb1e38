#pragma once
// The pieces the HUD and the level-end screens are put together from, in the game's chunky look:
// a dimming backdrop, round power buttons with a price tag, wide labelled buttons, ribbons and
// outlined captions. Every piece is a child of `parent` centred on it; move it with Place.

#include <string>

#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace zorvik::hud {

// The atlas picture of that name; a missing name is logged once and draws as a plain shape.
const Sprite* FindSprite(const std::string& name);

// Puts an element at `anchor` of its parent, `position` from it.
RectTransform& Place(RectTransform& rect, const Vec2& anchor, const Vec2& position);

// Fills the parent with a see-through ink layer that also keeps touches off whatever is behind.
Image& Backdrop(Transform& parent, float alpha);
// A nine-sliced picture (or a rounded card in `fallback` without one).
Image& Card(Transform& parent, const std::string& name, const std::string& sprite, const Vec2& size,
            const Rgba& fallback = Rgba::Hex(0xfff7ea));
// White text with an ink outline and a soft drop shadow.
Text& Caption(Transform& parent, const std::string& name, const std::string& text, float size,
              const Vec2& box, const Rgba& color = Rgba::White());
// A ribbon banner with a caption across it.
Image& Ribbon(Transform& parent, const std::string& name, const std::string& sprite,
              const std::string& text, const Vec2& size);
// A pill with a coin and an amount.
Image& PriceTag(Transform& parent, const std::string& name, const std::string& coinSprite,
                const std::string& amount, const Vec2& size);
// A big round button with an icon, its name under it and a price tag across its foot.
Button& PowerButton(Transform& parent, const std::string& name, const std::string& iconSprite,
                    const Rgba& color, const std::string& caption, int price,
                    const std::string& coinSprite);
// A wide button with a label that squashes when pressed.
Button& WideButton(Transform& parent, const std::string& name, const std::string& label,
                   const Vec2& size, const char* background);
// A round button with one icon that squashes when pressed.
Button& RoundButton(Transform& parent, const std::string& name, const std::string& iconSprite,
                    float diameter, const Rgba& color);

}  // namespace zorvik::hud
