#pragma once
// The retention features' buttons on the menu's main page: a column down the left edge, each a
// round icon with a live label under it (the time left, "Ready" or "Free"). A button switched off
// by the build leaves no gap.

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace zorvik::retention {

struct MenuButton {
    Button& button;  // its object is the whole item
    Text& label;
};

// The column's layout on `slot` (the menu's left column).
RectTransform& BuildMenuColumn(RectTransform& slot);
MenuButton BuildMenuButton(RectTransform& column, const std::string& name, const char* sprite,
                           const Rgba& color);

}  // namespace zorvik::retention
