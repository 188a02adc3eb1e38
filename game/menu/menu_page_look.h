#pragma once
// The frame every bottom-menu page shares: a full-screen panel with its own sky backdrop, a title
// ribbon under the currency row and a body between the ribbon and the tab bar.

#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace zorvik::menu_look {

// Canvas units kept clear at the top for the currency row, and at the bottom for the tab bar.
inline constexpr float kTopClear = 200;
inline constexpr float kBarHeight = 230;

struct PageFrame {
    GameObject& object;
    // The room for the page's content, under the title.
    RectTransform& body;
};

// A page object under `pages` with its backdrop and title; the panel class is added by the caller.
PageFrame BuildPageFrame(Transform& pages, const std::string& name, const std::string& title,
                         const Rgba& top, const Rgba& bottom);
// A heading inside a page's body.
Text& SectionTitle(Transform& parent, const std::string& phrase, float width);
// One centred line of ink on a cream card (white would wash out there), shrinking down to
// `minSize` to stay on its line.
Text& CardLine(Transform& parent, const std::string& name, const std::string& text, float fontSize,
               const Vec2& size, float minSize);

}  // namespace zorvik::menu_look
