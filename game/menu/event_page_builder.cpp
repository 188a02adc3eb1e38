// The event page: the deal of the day and the day's timers of the other features.

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/menu/menu_page_look.h"
#include "game/ui/hud_widgets.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;

// The deal's card under the top of the page's body; the list of the day's rows fills the rest,
// clear of the selected tab's raised icon at the bottom, so that every row keeps its full height.
constexpr float kDealTop = 20;
constexpr float kDealHeight = 360;
constexpr float kListGap = 20;
constexpr float kListBottom = 30;

// Builds the deal's card and hands its changing parts to the panel. What belongs to a running
// offer hangs under "Offer", while the heading and the sold-out line are children of the card
// itself, so switching the offer off leaves both untouched.
void BuildDeal(Transform& body, EventPanel& panel, ThemeController& themes) {
    Image& board = hud::Card(body, "Deal", "panel", {1000, kDealHeight});
    // Measured from the top centre of the body to the middle of the card: -20 - 360 / 2 = -200,
    // which leaves 20 above its upper edge.
    hud::Place(board.rectTransform(), {0.5f, 1}, {0, -kDealTop - kDealHeight / 2});
    Transform& at = board.transform;
    Text& heading = menu_look::CardLine(at, "Heading", "Deal of the Day", 64, {640, 90}, 36);
    LocalizedText::Attach(heading, "Deal of the Day");
    hud::Place(heading.rectTransform(), {0.5f, 1}, {170, -64});

    // What is on offer; the sold-out line takes its place once nothing is left to sell.
    RectTransform& offerRect = ui::CreatePanel(at, "Offer");
    Transform& offer = offerRect.transform;
    panel.dealOffer = &offerRect.gameObject;
    // No theme is passed yet, since the day's offer is not chosen here; the panel reaches the card
    // through dealCard.
    ThemeCard& card = BuildThemeCard(offer, nullptr, themes, ThemeCard::Mode::Shop);
    hud::Place(RectTransform::Ensure(card.gameObject), {0, 0.5f}, {190, 0});
    panel.dealCard = &card;

    Image& badge = ui::CreateRoundedImage(offer, "Discount", {230, 120}, theme::kRed, 60);
    badge.borderWidth = 6;
    badge.borderColor = theme::kInk;
    badge.gradientBottom = {0.85f, 0.7f, 0.75f, 1};
    // Decoration only: it must not catch presses meant for what lies under it.
    badge.raycastTarget = false;
    badge.transform.SetLocalEulerAngles({0, 0, 6});
    hud::Place(badge.rectTransform(), {0.5f, 0.5f}, {60, 0});
    // The text here is a sample; the percentage in force is dealDiscountPercent, which
    // BuildEventPanel takes from the catalog.
    Text& discount = shell::DisplayText(badge.transform, "Percent", "-50%", 70, {210, 100});
    panel.dealDiscount = &discount;

    Text& full = shell::InkText(offer, "FullPrice", "", 60, {200, 90});
    full.color = theme::kInkSoft;
    full.alignment = TextAnchor::MiddleCenter;
    hud::Place(full.rectTransform(), {0.5f, 0.5f}, {300, 0});
    // A child of the price, so it moves and hides with it. Its length stays 170 within the 200
    // wide text box, however short the price is.
    Image& strike = ui::CreateRoundedImage(full.transform, "Strike", {170, 9}, theme::kRed, 4);
    strike.raycastTarget = false;
    strike.transform.SetLocalEulerAngles({0, 0, 12});
    panel.dealFullPrice = &full;

    Text& countdown = shell::InkText(offer, "Countdown", "", 46, {600, 70});
    countdown.alignment = TextAnchor::MiddleCenter;
    countdown.wrap = false;
    // The line does not wrap, so a long translation shrinks from 46 down to 28 to fit the 600
    // width.
    countdown.resizeTextForBestFit = true;
    countdown.resizeTextMinSize = 28;
    countdown.resizeTextMaxSize = 46;
    hud::Place(countdown.rectTransform(), {0.5f, 0.5f}, {170, -110});
    panel.dealCountdown = &countdown;

    Text& soldOut = menu_look::CardLine(at, "SoldOut", "You own every theme!", 64, {900, 120}, 36);
    LocalizedText::Attach(soldOut, "You own every theme!");
    // Starts hidden, so the card opens with the offer and not with both on top of each other.
    soldOut.gameObject.SetActive(false);
    panel.dealSoldOut = &soldOut.gameObject;
}

}  // namespace

// Builds the page with its deal and an empty list. Rows come afterwards through AddEventEntry,
// which relies on todayList being set here.
EventPanel& BuildEventPanel(Transform& pages, ThemeController& themes) {
    menu_look::PageFrame frame = menu_look::BuildPageFrame(
        pages, "EventPanel", "Events", Rgba::Hex(0x7fd0ff), Rgba::Hex(0x9a6bff));
    EventPanel& panel = frame.object.AddComponent<EventPanel>();
    // The tab's number doubles as the page's place in the row of pages, which the controller
    // compares to pick the slide direction.
    panel.order = int(BottomMenuController::PanelType::Event);
    panel.themes = &themes;
    // Copied once, so the catalog must already be in `themes` when the page is built; a discount
    // changed there later does not reach the panel.
    panel.dealDiscountPercent = themes.catalog.dailyDealDiscount;
    BuildDeal(frame.body.transform, panel, themes);

    RectTransform& list = ui::CreatePanel(frame.body.transform, "Today");
    // Leaves 30 free at the bottom and 20 + 360 + 20 = 400 at the top, so the list begins 20 below
    // the deal's card.
    list.Stretch({0, kListBottom}, {0, kDealTop + kDealHeight + kListGap});
    VerticalLayoutGroup& column = list.gameObject.AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    // Rows keep the height their LayoutElement asks for; with few of them the spare room stays
    // empty below instead of stretching them.
    column.childForceExpandHeight = false;
    column.childControlHeight = true;
    column.childAlignment = TextAnchor::UpperCenter;
    // Created before any row, so it stands first in the column.
    panel.todayHeading = &menu_look::SectionTitle(list.transform, "Today", 960).gameObject;
    panel.todayList = &list.transform;
    return panel;
}

// Rows appear in the order of the calls. The entry keeps the three callbacks and calls them later,
// so whatever they capture by reference must live as long as the row.
EventEntry& AddEventEntry(EventPanel& panel, const char* icon, const std::string& title,
                          std::function<EventEntry::Status()> status, std::function<void()> open,
                          std::function<bool()> available) {
    using namespace event_row;
    // Without a list the row hangs directly on the panel, outside the column's layout.
    Transform& list = panel.todayList ? *panel.todayList.Get() : panel.transform;
    Image& row = ui::CreateRoundedImage(list, title, {kRowWidth, kRowHeight}, theme::kCream, 40);
    row.borderWidth = 6;
    row.borderColor = theme::kInk;
    LayoutElement& element = row.gameObject.AddComponent<LayoutElement>();
    // The same height squeezed or not, so the texts keep their places inside the row.
    element.preferredHeight = kRowHeight;
    element.minHeight = kRowHeight;
    Transform& at = row.transform;
    Image& picture = ui::CreateImage(at, "Icon", shell::Art(icon), {kIconSize, kIconSize});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    hud::Place(picture.rectTransform(), {0, 0.5f}, {kIconCentre, 0});

    // Title and line under it share the room between the icon and the button.
    const float textWidth = kRowWidth - kTextLeft - kTextRight;
    // Texts are placed by their middle: the width is 1020 - 156 - 236 = 628, so the centre lies at
    // 156 + 314 = 470 from the row's left edge.
    const float textCentre = kTextLeft + textWidth / 2;
    Text& name = shell::InkText(at, "Title", title, 46, {textWidth, 52});
    name.alignment = TextAnchor::MiddleLeft;
    name.wrap = false;
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = 30;
    name.resizeTextMaxSize = 46;
    LocalizedText::Attach(name, title);
    // Placed for a row without a bar; Arrange moves title and status up once a refresh reports
    // progress.
    hud::Place(name.rectTransform(), {0, 0.5f}, {textCentre, kTitleY});
    Text& state = shell::InkText(at, "Status", "", 36, {textWidth, 42});
    state.alignment = TextAnchor::MiddleLeft;
    state.color = theme::kInkSoft;
    state.wrap = false;
    state.resizeTextForBestFit = true;
    state.resizeTextMinSize = 24;
    state.resizeTextMaxSize = 36;
    hud::Place(state.rectTransform(), {0, 0.5f}, {textCentre, kStatusY});

    Image& track = ui::CreateRoundedImage(at, "Progress", {kBarWidth, 14}, theme::kTrack, 7);
    track.raycastTarget = false;
    // Centred at 156 + 180 = 336, so the bar's left edge lines up with the texts above it.
    hud::Place(track.rectTransform(), {0, 0.5f}, {kTextLeft + kBarWidth / 2, kBarY});
    Image& fill =
        ui::CreateRoundedImage(track.transform, "Fill", {kBarWidth, 14}, theme::kGreen, 7);
    // A filled image draws only the share given by fillAmount, so Refresh can move the bar without
    // resizing it.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;

    // On the icon's corner, clear of the title.
    Image& badge = ui::CreateImage(at, "Ready", shell::Art("sparkle"), {kBadgeSize, kBadgeSize});
    badge.color = theme::kYellow;
    badge.raycastTarget = false;
    // The centre lands at 82 + 50 - 14 = 118 across and 36 up. With a half size of 28 the badge
    // ends at 146, 10 short of the title.
    hud::Place(badge.rectTransform(), {0, 0.5f},
               {kIconCentre + kIconSize / 2 - 14, kIconSize / 2 - 14});

    Button& go = hud::WideButton(at, "Go", "Go", {kGoWidth, 100}, theme::kButtonBlue);
    LocalizedText::AttachToLabel(go, "Go");
    // Placed from the right edge: the centre at -95 - 26 = -121 puts the button's left side at
    // -216, which leaves a gap of 20 within the 236 kept free of text.
    hud::Place(RectTransform::Ensure(go.gameObject), {1, 0.5f}, {-kGoWidth / 2 - 26, 0});

    EventEntry& entry = row.gameObject.AddComponent<EventEntry>();
    entry.titleText = &name;
    entry.statusText = &state;
    // The track and not the fill, because the fill is its child and disappears with it.
    entry.progressBar = &track.gameObject;
    entry.progressFill = &fill;
    entry.readyBadge = &badge.gameObject;
    entry.background = &row;
    entry.goButton = &go;
    entry.status = std::move(status);
    entry.open = std::move(open);
    entry.available = std::move(available);
    // Being a child of the list only places the row; `entries` is the panel's own record of it.
    panel.entries.push_back(&entry);
    return entry;
}

}  // namespace zorvik
