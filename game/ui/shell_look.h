#pragma once
// Shared pieces of the shell screens' look: the gradient backdrop, the game's name as a logo,
// cards, labels and the press feel of their buttons.

#include <string>

#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace zorvik::shell {

// A full-screen panel object: a rectangle filling `parent` with a canvas group.
GameObject& PanelObject(Transform& parent, const std::string& name);
// An image filling `parent` that blends from `top` to `bottom`.
Image& Backdrop(Transform& parent, const Rgba& top, const Rgba& bottom);
// A dark veil over everything behind a pop-up; it takes the touches meant for what is behind.
Image& Veil(Transform& parent);
// The rounded cream card of a pop-up, `size` at the centre.
Image& Card(Transform& parent, const std::string& name, const Vec2& size);
// Three tumbling blocks over the game's name, centred `offset` from the middle of `parent`.
RectTransform& Logo(Transform& parent, const std::string& title, const Vec2& offset, float scale);
// White bold text with the ink outline and a soft drop shadow.
Text& DisplayText(Transform& parent, const std::string& name, const std::string& text,
                  float fontSize, const Vec2& size);
// Ink text on a light surface.
Text& InkText(Transform& parent, const std::string& name, const std::string& text, float fontSize,
              const Vec2& size);
// Gives `button` the press bounce.
Button& Chunky(Button& button);
// The rectangle of a widget's object.
RectTransform& RectOf(Component& widget);
// A sprite of the atlas by name, or null.
const Sprite* Art(const char* name);

}  // namespace zorvik::shell
