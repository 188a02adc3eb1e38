/*
 * Lays out the menu column and makes the round buttons that go into it. BuildMenuColumn turns the
 * given slot into a vertical stack and returns that same slot, which is then passed to
 * BuildMenuButton. The resulting MenuButton carries the button and its caption, still empty.
 */
#include "game/retention/retention_menu_buttons.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/retention/retention_look.h"
#include "game/ui/shell_look.h"

namespace zorvik::retention {

namespace {

constexpr float kDiameter = 150;

}  // namespace

RectTransform& BuildMenuColumn(RectTransform& slot) {
    VerticalLayoutGroup& layout = slot.gameObject.AddComponent<VerticalLayoutGroup>();
    // The layout stacks the buttons without resizing them, so they keep their 150 diameter.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.childAlignment = TextAnchor::UpperCenter;
    // Room for each button's label under it.
    layout.spacing = 95;
    layout.padding.top = 10;
    return slot;
}

MenuButton BuildMenuButton(RectTransform& column, const std::string& name, const char* sprite,
                           const Rgba& color) {
    Button& button =
        ui::CreateIconButton(column.transform, name, shell::Art(sprite), kDiameter, color);
    // The icon is sized to 0.74 x 150 = 111 units, leaving a coloured rim around it.
    if (Transform* icon = button.transform.Find("Icon"))
        RectTransform::Ensure(icon->gameObject)
            .SetSizeDelta({kDiameter * 0.74f, kDiameter * 0.74f});
    // A radius of 31 is half the height of 62, which makes the ends fully round. At 184 wide the
    // pill reaches 17 units past the button on both sides.
    Image& pill = ui::CreateRoundedImage(button.transform, "LabelPill", {184, 62},
                                         ui::theme::kInk.WithAlpha(0.85f), 31);
    pill.rectTransform().Place({0.5f, 0}, {184, 62}, {0, -34});
    pill.raycastTarget = false;
    Text& label = ValueText(pill.transform, "Label", 40, {176, 58}, true);
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 24;
    label.resizeTextMaxSize = 40;
    return MenuButton{shell::Chunky(button), label};
}

}  // namespace zorvik::retention
