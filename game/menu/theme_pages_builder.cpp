// The shop and inventory pages: the themes of each kind as cards in a scrolling list.

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/menu/menu_page_look.h"
#include "game/menu/status_bar_group_controller.h"
#include "game/menu/theme_shelf.h"
#include "game/ui/hud_widgets.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;

// One size for the card's back and for its grid cell, so the two stay equal.
constexpr Vec2 kCard{310, 340};

// Starts white; ThemePreview::Show later changes only the color, so the border, gradient and
// corner radius set here last. It takes no raycasts, which leaves presses to what lies under it.
Image& Swatch(Transform& parent, const char* name, const Vec2& size, const Vec2& at, float radius) {
    Image& image = ui::CreateRoundedImage(parent, name, size, Rgba::White(), radius);
    image.borderWidth = 4;
    image.borderColor = theme::kInk;
    image.gradientBottom = {0.82f, 0.82f, 0.86f, 1};
    image.raycastTarget = false;
    hud::Place(image.rectTransform(), {0.5f, 0.5f}, at);
    return image;
}

// Builds both pictures in the same 270 by 150 area and fills all the refs that ThemePreview::Show
// uses; Show then turns one picture on and the other off by the theme's kind.
ThemePreview& BuildPreview(Transform& parent) {
    RectTransform& root = ui::CreateRect(parent, "Preview", {270, 150});
    hud::Place(root, {0.5f, 1}, {0, -95});
    ThemePreview& preview = root.gameObject.AddComponent<ThemePreview>();

    RectTransform& blocks = ui::CreatePanel(root.transform, "Blocks");
    for (int i = 0; i < 8; ++i) {
        // Two rows of four: x runs -96, -32, 32, 96, and y is 32 for the first row, -32 for the
        // second. Swatches of 56 on a step of 64 leave gaps of 8; index 5 lands at -32, -32.
        const Vec2 at{-96 + 64 * float(i % 4), i < 4 ? 32.0f : -32.0f};
        preview.swatches[std::size_t(i)] = &Swatch(blocks.transform, "Swatch", {56, 56}, at, 14);
    }
    preview.blocks = &blocks.gameObject;

    // A little ship: the cabin and its roof over a hull of keel, side and stripe.
    RectTransform& ship = ui::CreatePanel(root.transform, "Ship");
    // The parts overlap so that no gap shows: the cabin spans y 8 to 60 and the roof 54 to 74, the
    // keel's top at -30 is above the side's lower edge at -37, and the stripe, 2 to 18, crosses
    // the side's top at 9. Keep the overlaps when moving a part.
    preview.cabin = &Swatch(ship.transform, "Cabin", {80, 52}, {50, 34}, 8);
    preview.roof = &Swatch(ship.transform, "Roof", {100, 20}, {50, 64}, 8);
    preview.keel = &Swatch(ship.transform, "Keel", {200, 40}, {0, -50}, 18);
    preview.side = &Swatch(ship.transform, "Side", {240, 46}, {0, -14}, 18);
    preview.stripe = &Swatch(ship.transform, "Stripe", {240, 16}, {0, 10}, 8);
    preview.ship = &ship.gameObject;
    return preview;
}

}  // namespace

// Builds one card and hands its parts to ThemeCard through public fields. A null theme gives an
// object named Card with a blank name. The card is given a pointer to the theme, so the catalog
// entry must stay in place while the card uses it.
ThemeCard& BuildThemeCard(Transform& parent, const ThemeCatalog::Theme* theme,
                          ThemeController& themes, ThemeCard::Mode mode) {
    Image& back = hud::Card(parent, theme ? theme->id : std::string("Card"), "panel", kCard);
    Transform& at = back.transform;
    ThemeCard& card = back.gameObject.AddComponent<ThemeCard>();
    card.mode = mode;
    card.theme = theme;
    card.themes = &themes;
    card.preview = &BuildPreview(at);

    Text& name = shell::InkText(at, "Name", theme ? theme->name : "", 50, {290, 70});
    name.alignment = TextAnchor::MiddleCenter;
    // Long names shrink from 50 down to 30 to stay inside the 290 by 70 box.
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = 30;
    name.resizeTextMaxSize = 50;
    hud::Place(name.rectTransform(), {0.5f, 0}, {0, 140});
    card.nameText = &name;

    Button& button = hud::WideButton(at, "Action", "", {260, 104}, theme::kButtonGreen);
    hud::Place(RectTransform::Ensure(button.gameObject), {0.5f, 0}, {0, 62});
    card.actionButton = &button;
    card.actionBackground = button.gameObject.GetComponent<Image>();
    // The text is looked up by its child's name; without a child called Label, actionText stays
    // unset.
    if (Transform* label = button.transform.Find("Label")) {
        Text* text = label->gameObject.GetComponent<Text>();
        text->fontSize = 52;
        card.actionText = text;
    }
    // A child of the button, so it moves and hides with it, and a press on the coin still reaches
    // the button.
    Image& coin = ui::CreateImage(button.transform, "Currency", shell::Art("coin"), {70, 70});
    coin.preserveAspect = true;
    coin.raycastTarget = false;
    hud::Place(coin.rectTransform(), {0, 0.5f}, {56, 4});
    card.currencyIcon = &coin;

    // Has the same anchor and offset as the button and is nearly as large, so the two share one
    // slot and only one of them should show at a time.
    Image& badge = ui::CreateRoundedImage(at, "InUse", {260, 96}, theme::kGreen, 48);
    badge.borderWidth = 5;
    badge.borderColor = theme::kInk;
    badge.raycastTarget = false;
    hud::Place(badge.rectTransform(), {0.5f, 0}, {0, 62});
    Image& check = ui::CreateImage(badge.transform, "Check", shell::Art("check"), {62, 62});
    check.preserveAspect = true;
    check.raycastTarget = false;
    hud::Place(check.rectTransform(), {0, 0.5f}, {44, 2});
    Text& inUse = hud::Caption(badge.transform, "Label", "In Use", 46, {180, 80});
    hud::Place(inUse.rectTransform(), {0.5f, 0.5f}, {26, 2});
    LocalizedText::Attach(inUse, "In Use");
    // The whole badge object is handed over, so switching it off takes the tick and the caption
    // along.
    card.wornBadge = &badge.gameObject;
    return card;
}

namespace {

// One kind's heading and its cards.
void AddSection(Transform& list, const char* heading, ThemeCatalog::Kind kind,
                ThemeController& themes, ThemeCard::Mode mode, ThemeShelf& shelf) {
    menu_look::SectionTitle(list, heading, 960);
    RectTransform& grid = ui::CreatePanel(list, std::string(heading) + " Cards");
    GridLayoutGroup& layout = grid.gameObject.AddComponent<GridLayoutGroup>();
    layout.cellSize = kCard;
    layout.spacing = {20, 24};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Three cards of 310 and two gaps of 20 make 970, and the column's padding of 30 on each side
    // brings that to 1030. Check this sum when changing the card size or the spacing.
    layout.constraintCount = 3;
    layout.childAlignment = TextAnchor::UpperCenter;
    for (const ThemeCatalog::Theme* theme : themes.catalog.OfKind(kind)) {
        // The shop sells; what every player has from the start shows only in the inventory.
        if (mode == ThemeCard::Mode::Shop && theme->IsFree()) continue;
        // The shelf refreshes and listens to just the cards in this list, so a card left out would
        // get neither from it.
        shelf.cards.push_back(&BuildThemeCard(grid.transform, theme, themes, mode));
    }
}

// One status of the wallet row: an icon and a number on a dark pill.
Text& WalletChip(Transform& row, const char* name, const char* icon) {
    Image& pill = ui::CreateRoundedImage(row, name, {250, 92}, Rgba::Hex(0x2b2d4a, 0.82f), 46);
    pill.borderWidth = 5;
    pill.borderColor = Rgba::Hex(0x16172b);
    pill.raycastTarget = false;
    Image& picture = ui::CreateImage(pill.transform, "Icon", shell::Art(icon), {100, 100});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    hud::Place(picture.rectTransform(), {0, 0.5f}, {36, 0});
    // BuildWallet reaches the pill as this text's parent, so the text must stay a direct child of
    // the pill.
    Text& amount = hud::Caption(pill.transform, "Amount", "", 52, {150, 80});
    amount.alignment = TextAnchor::MiddleLeft;
    amount.wrap = false;
    hud::Place(amount.rectTransform(), {0, 0.5f}, {170, 0});
    return amount;
}

// Across the top of the shop: how many themes the player owns and what they can spend. The row
// fits the chips there when the page shows (the gem chip only once the player has gems).
void BuildWallet(Transform& body, UIPanel& panel, ThemeShelf& shelf) {
    RectTransform& row = ui::CreatePanel(body, "Wallet");
    // The width starts at 0 because the fitter sets it from the chips: 2 x 250 + 24 = 524 without
    // gems, 3 x 250 + 2 x 24 = 798 with them.
    row.Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 92});
    HorizontalLayoutGroup& layout = row.gameObject.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 24;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    ContentSizeFitter& fitter = row.gameObject.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    shelf.ownedText = &WalletChip(row.transform, "Owned", "inventory");
    shelf.goldText = &WalletChip(row.transform, "Gold", "coin");
    Text& gems = WalletChip(row.transform, "Gems", "gem");
    shelf.gemText = &gems;
    // Hiding the parent removes the pill and its icon along with the number.
    shelf.gemChip = &gems.transform.Parent()->gameObject;
    StatusBarGroupController& group = row.gameObject.AddComponent<StatusBarGroupController>();
    group.parentPanel = &panel;
    group.horizontalLayoutGroup = &layout;
    group.contentSizeFitter = &fitter;
}

// Assembles the list, the shelf with its cards, the toast and, for the shop, the wallet. The toast
// is made after the list because it has to lie over the cards.
ThemeShelf& BuildShelfPage(menu_look::PageFrame& frame, UIPanel& panel, ThemeController& themes,
                           ThemeCard::Mode mode) {
    ScrollRect& scroll = ui::CreateScrollView(frame.body.transform, "List", {100, 100});
    // The shop's wallet is 92 high at the top of the body, so a list starting 110 down leaves 18
    // between them. The inventory has no wallet and needs no such room.
    const float top = mode == ThemeCard::Mode::Shop ? 110 : 0;
    RectTransform::Ensure(scroll.gameObject).Stretch({0, 70}, {0, top});
    scroll.movementType = ScrollRect::MovementType::Clamped;
    RectTransform& content = *scroll.content;
    if (auto* column = content.gameObject.GetComponent<VerticalLayoutGroup>()) {
        column->spacing = 16;
        column->padding = {30, 30, 10, 30};
        column->childForceExpandWidth = true;
    }
    // The shelf's Awake reads the panel, the controller, the cards and the message, so they must
    // all be set before it wakes.
    ThemeShelf& shelf = frame.object.AddComponent<ThemeShelf>();
    shelf.panel = &panel;
    shelf.themes = &themes;
    AddSection(content.transform, "Blocks", ThemeCatalog::Kind::Blocks, themes, mode, shelf);
    AddSection(content.transform, "Ships", ThemeCatalog::Kind::Ship, themes, mode, shelf);

    // A dark pill over the cards, so the line reads on whatever card lies under it.
    Image& toast = ui::CreateRoundedImage(frame.body.transform, "Toast", {820, 120},
                                          ui::theme::kInk.WithAlpha(0.9f), 60);
    toast.borderWidth = 6;
    toast.borderColor = Rgba::Hex(0xb3263a);
    toast.raycastTarget = false;
    hud::Place(toast.rectTransform(), {0.5f, 0}, {0, 110});
    shelf.messageBox = &toast.gameObject.AddComponent<CanvasGroup>();
    Text& message = shell::DisplayText(toast.transform, "Message", "", 60, {780, 100});
    message.color = Rgba::Hex(0xffe0e0);
    message.outlineColor = Rgba::Hex(0xb3263a);
    shelf.message = &message;
    // Starts hidden; ThemeShelf::Say switches it on when there is something to tell.
    toast.gameObject.SetActive(false);
    // In the inventory the wallet refs stay unset, and RefreshWallet skips each of them.
    if (mode == ThemeCard::Mode::Shop) BuildWallet(frame.body.transform, panel, shelf);
    return shelf;
}

}  // namespace

namespace {

// Panel is the component put on the page. It has to derive from UIPanel, since BuildShelfPage
// takes it by that base.
template <class Panel>
Panel& BuildThemePage(Transform& pages, const char* name, const char* title, Rgba top, Rgba bottom,
                      BottomMenuController::PanelType type, ThemeController& themes,
                      ThemeCard::Mode mode) {
    menu_look::PageFrame frame = menu_look::BuildPageFrame(pages, name, title, top, bottom);
    Panel& panel = frame.object.AddComponent<Panel>();
    // The order is the number of the page's PanelType, so rearranging that enum changes it.
    panel.order = int(type);
    BuildShelfPage(frame, panel, themes, mode);
    return panel;
}

}  // namespace

// Shop mode leaves out the free themes and adds the wallet row.
UIPanel& BuildShopPanel(Transform& pages, ThemeController& themes) {
    return BuildThemePage<UIPanel>(pages, "ShopPanel", "Shop", Rgba::Hex(0xffb56b),
                                   Rgba::Hex(0xff6f91), BottomMenuController::PanelType::Shop,
                                   themes, ThemeCard::Mode::Shop);
}

// Inventory mode keeps the free themes, and the caller gets the derived panel type back.
InventoryPanel& BuildInventoryPanel(Transform& pages, ThemeController& themes) {
    return BuildThemePage<InventoryPanel>(
        pages, "InventoryPanel", "Inventory", Rgba::Hex(0x6fe3c6), Rgba::Hex(0x3f8cf5),
        BottomMenuController::PanelType::Inventory, themes, ThemeCard::Mode::Inventory);
}

}  // namespace zorvik
