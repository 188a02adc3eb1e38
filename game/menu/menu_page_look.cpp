/*
 * Builds the pieces that menu pages are made of. BuildPageFrame adds a page's children in order:
 * backdrop, faint tiles, title ribbon, then an empty body for the caller to fill. The other two
 * functions add a heading or a fitted line of text to a parent the caller chooses.
 */
#include "game/menu/menu_page_look.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/ui/hud_widgets.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik::menu_look {

PageFrame BuildPageFrame(Transform& pages, const std::string& name, const std::string& title,
                         const Rgba& top, const Rgba& bottom) {
    GameObject& object = shell::PanelObject(pages, name);
    // The page hides the level behind it and takes every touch meant for the menu under it.
    shell::Backdrop(object.transform, top, bottom);
    // A scatter of faint tiles, like the loading screen's.
    for (int i = 0; i < 7; ++i) {
        Image& tile = ui::CreateRoundedImage(object.transform, "Tile", {150, 150},
                                             Rgba::White().WithAlpha(0.08f), 36);
        tile.raycastTarget = false;
        RectTransform& rect = tile.rectTransform();
        // Even tiles sit at 0.05 of the width and odd ones at 0.95, each 0.13 of the height above
        // the last: tile 0 at (0.05, 0.12), tile 1 at (0.95, 0.25), tile 6 at (0.05, 0.90).
        rect.SetAnchors({float(i % 2) * 0.9f + 0.05f, 0.12f + 0.13f * float(i)},
                        {float(i % 2) * 0.9f + 0.05f, 0.12f + 0.13f * float(i)});
        tile.transform.SetLocalEulerAngles({0, 0, 15.0f + 9.0f * float(i)});
    }
    // Narrow enough to keep clear of the settings gear at the top right.
    Image& ribbon = hud::Ribbon(object.transform, "Title", "ribbon", title, {660, 180});
    LocalizedText::AttachToLabel(ribbon, title);
    hud::Place(ribbon.rectTransform(), {0.5f, 1}, {0, -kTopClear - 80});
    RectTransform& body = ui::CreatePanel(object.transform, "Body");
    // Insets are left and bottom, then right and top: 230 + 30 = 260 units stay clear below, and
    // 200 + 190 = 390 above for the currency row and the ribbon.
    body.Stretch({30, kBarHeight + 30}, {30, kTopClear + 190});
    return PageFrame{object, body};
}

Text& SectionTitle(Transform& parent, const std::string& phrase, float width) {
    Text& text = hud::Caption(parent, phrase + " Title", phrase, 62, {width, 90});
    text.alignment = TextAnchor::MiddleLeft;
    LocalizedText::Attach(text, phrase);
    LayoutElement& element = text.gameObject.AddComponent<LayoutElement>();
    element.preferredHeight = 90;
    return text;
}

Text& CardLine(Transform& parent, const std::string& name, const std::string& text, float fontSize,
               const Vec2& size, float minSize) {
    Text& line = shell::InkText(parent, name, text, fontSize, size);
    line.alignment = TextAnchor::MiddleCenter;
    // With wrapping off, a long text has to shrink instead of breaking over two lines; a short one
    // does not grow past `fontSize`.
    line.wrap = false;
    line.resizeTextForBestFit = true;
    line.resizeTextMinSize = minSize;
    line.resizeTextMaxSize = fontSize;
    return line;
}

}  // namespace zorvik::menu_look
