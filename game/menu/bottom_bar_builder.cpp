// The tab bar along the bottom of the menu screen: five tabs in a row, the highlight behind the
// selected one, and the controller.

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/menu/menu_page_look.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

// Width of the open tab; the four collapsed ones share what it leaves of the bar.
constexpr float kSelectedWidth = 300;
constexpr float kIconSize = 150;

// Tab labels and icons, in bar order.
struct TabArt {
    // The object's name in the scene, the key passed to shell::Art, and the caption, which also
    // goes to LocalizedText.
    const char* name;
    const char* icon;
    const char* label;
};
// The order is binding: BuildBottomBar hands the tabs to the controller by position, so index 2
// has to stay the menu tab, which also gets the highlight first.
constexpr TabArt kTabs[] = {
    {"ShopTab", "shop", "Shop"},     {"InventoryTab", "inventory", "Inventory"},
    {"MenuTab", "home", "Home"},     {"UpgradeTab", "upgrade", "Upgrade"},
    {"EventTab", "event", "Events"},
};

// Takes an object out of its parent's layout group, so that its own anchors, offsets and size hold
// while the group arranges the other children.
LayoutElement& IgnoredByLayout(GameObject& object) {
    LayoutElement& element = object.AddComponent<LayoutElement>();
    element.ignoreLayout = true;
    return element;
}

RectTransform& Highlight(Transform& parent) {
    Image& glow = ui::CreateRoundedImage(parent, "Pivot", {100, 100}, ui::theme::kOrange, 44);
    glow.gradientBottom = {1.0f, 0.78f, 0.6f, 1};
    glow.borderWidth = 6;
    glow.borderColor = ui::theme::kInk;
    glow.raycastTarget = false;
    RectTransform& rect = glow.rectTransform();
    // Anchored to all four corners of the parent with a margin of 6 at the sides and 10 above and
    // below, so it follows the tab's width: 288 wide in a tab of 300.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({6, 10});
    rect.SetOffsetMax({-6, -10});
    // The tab it sits in has a horizontal layout group, which would otherwise give the glow a
    // column of its own beside the clipping container.
    IgnoredByLayout(glow.gameObject);
    return rect;
}

}  // namespace

// Builds one tab in its collapsed state: a clear face that takes the press, a clipped caption, and
// an icon outside the clip. Two layout elements carry the width, one for the tab within the row
// and one for the clip within the tab; both start at `collapsedWidth` and both are handed to the
// BottomMenuButton.
BottomMenuButton& BuildBottomMenuButton(Transform& row, const char* name, const char* icon,
                                        const std::string& label, float collapsedWidth) {
    RectTransform& rect = ui::CreateRect(row, name, {collapsedWidth, menu_look::kBarHeight});
    GameObject& object = rect.gameObject;
    // A see-through face that takes the press over the whole tab.
    Image& face = object.AddComponent<Image>();
    face.color = Rgba::Clear();
    Button& button = object.AddComponent<Button>();
    button.transition = Selectable::Transition::None;
    LayoutElement& width = object.AddComponent<LayoutElement>();
    width.preferredWidth = collapsedWidth;
    // The tab lays out its clipping container at its own width.
    HorizontalLayoutGroup& inner = object.AddComponent<HorizontalLayoutGroup>();
    inner.childForceExpandWidth = true;
    inner.childForceExpandHeight = true;

    RectTransform& clip = ui::CreatePanel(object.transform, "Mask");
    Image& clipFace = clip.gameObject.AddComponent<Image>();
    clipFace.color = Rgba::Clear();
    clipFace.raycastTarget = false;
    clip.gameObject.AddComponent<Mask>().showMaskGraphic = false;
    LayoutElement& clipWidth = clip.gameObject.AddComponent<LayoutElement>();
    clipWidth.preferredWidth = collapsedWidth;

    Text& caption = shell::DisplayText(clip.transform, "Label", label, 50, {kSelectedWidth, 70});
    // Sized for the open tab, 300 - 20 = 280, whatever the present width, so a collapsed tab of
    // 195 cuts the caption off at the clip instead of squeezing it.
    caption.rectTransform().Place({0.5f, 0}, {kSelectedWidth - 20, 70}, {0, 46});
    LocalizedText::Attach(caption, label);

    Image& picture =
        ui::CreateImage(object.transform, "Icon", shell::Art(icon), {kIconSize, kIconSize});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // The icon hangs on the tab and not on the clip, so the mask does not cut it; left in the
    // layout, it would take width from the clip.
    IgnoredByLayout(picture.gameObject);

    BottomMenuButton& tab = object.AddComponent<BottomMenuButton>();
    tab.button = &button;
    tab.mask = &clipWidth;
    tab.rectTransform = &rect;
    tab.layoutElement = &width;
    tab.infoText = &caption;
    tab.icon = &picture;
    // Only the open width is passed as a number; the collapsed one reaches the tab as the starting
    // value of its layout elements.
    tab.preferredWidth = kSelectedWidth;
    return tab;
}

// Adds a count badge that starts hidden and without text. It hangs on the tab's icon, or on the
// tab itself when there is no icon.
TabBadge& BuildTabBadge(BottomMenuButton& tab) {
    Transform& icon = tab.icon ? tab.icon->transform : tab.transform;
    Image& dot = ui::CreateImage(icon, "Badge", nullptr, {68, 68});
    dot.shape = Image::Shape::Circle;
    dot.color = ui::theme::kRed;
    dot.gradientBottom = {0.85f, 0.7f, 0.75f, 1};
    dot.borderWidth = 5;
    dot.borderColor = ui::theme::kInk;
    dot.raycastTarget = false;
    // On the icon's right shoulder, so that it rises with the icon of the selected tab and stays
    // clear of the page above the bar.
    dot.rectTransform().Place({1, 1}, {68, 68}, {-14, -36});
    Text& number = shell::DisplayText(dot.transform, "Count", "", 42, {60, 56});
    // Only the dot is switched off. The TabBadge component goes on the tab's own object, so it
    // stays active while the dot is hidden.
    dot.gameObject.SetActive(false);
    TabBadge& badge = tab.gameObject.AddComponent<TabBadge>();
    badge.dot = &dot.gameObject;
    badge.countText = &number;
    return badge;
}

// Builds the whole bar under `slot` and overwrites all five entries of `tabs`, through which the
// caller can reach the single buttons afterwards, for example to give one a badge.
BottomMenuController& BuildBottomBar(Transform& slot, BottomMenuButton* (&tabs)[5]) {
    GameObject& bar = ui::CreatePanel(slot, "BottomMenu").gameObject;
    // The bar's dark band, rounded at the top, reaching below the screen's edge.
    Image& band = ui::CreateRoundedImage(bar.transform, "Band", {100, 100}, ui::theme::kInk, 48);
    band.rectTransform().Stretch({-10, -60}, {-10, 0});
    band.gradientBottom = {0.7f, 0.7f, 0.8f, 1};
    band.borderWidth = 6;
    band.borderColor = Rgba::Hex(0x26223a);

    // The tabs get a panel of their own, so that the layout group does not arrange the band as if
    // it were a tab.
    RectTransform& row = ui::CreatePanel(bar.transform, "Row");
    HorizontalLayoutGroup& layout = row.gameObject.AddComponent<HorizontalLayoutGroup>();
    layout.childAlignment = TextAnchor::MiddleCenter;
    // Spare width is not shared out, so each tab keeps the width its own layout element asks for
    // and one can be wider than the rest.
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = true;
    layout.childControlWidth = true;
    layout.childControlHeight = true;

    // (1080 - 300) / 4 = 195, so one open tab and four collapsed ones fill 1080 exactly: 300 + 4 *
    // 195. Another number of tabs would need another divisor.
    const float collapsed = (1080 - kSelectedWidth) / 4;
    for (int i = 0; i < 5; ++i)
        tabs[i] = &BuildBottomMenuButton(row.transform, kTabs[i].name, kTabs[i].icon,
                                         kTabs[i].label, collapsed);

    BottomMenuController& controller = bar.AddComponent<BottomMenuController>();
    controller.shopButton = tabs[0];
    controller.inventoryButton = tabs[1];
    controller.menuButton = tabs[2];
    controller.upgradeButton = tabs[3];
    controller.eventButton = tabs[4];
    // The highlight is created inside the menu tab, so it starts out with that tab's size and
    // place.
    controller.pivot = &Highlight(tabs[2]->transform);
    return controller;
}

}  // namespace zorvik
