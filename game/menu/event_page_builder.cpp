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

void BuildDeal(Transform& body, EventPanel& panel, ThemeController& themes) {
    Image& board = hud::Card(body, "Deal", "panel", {1000, 440});
    hud::Place(board.rectTransform(), {0.5f, 1}, {0, -240});
    Transform& at = board.transform;
    Text& heading = shell::DisplayText(at, "Heading", "Deal of the Day", 64, {640, 90});
    LocalizedText::Attach(heading, "Deal of the Day");
    hud::Place(heading.rectTransform(), {0.5f, 1}, {170, -70});

    // What is on offer; the sold-out line takes its place once nothing is left to sell.
    RectTransform& offerRect = ui::CreatePanel(at, "Offer");
    Transform& offer = offerRect.transform;
    panel.dealOffer = &offerRect.gameObject;
    ThemeCard& card = BuildThemeCard(offer, nullptr, themes, ThemeCard::Mode::Shop);
    hud::Place(RectTransform::Ensure(card.gameObject), {0, 0.5f}, {190, 0});
    panel.dealCard = &card;

    Image& badge = ui::CreateRoundedImage(offer, "Discount", {230, 120}, theme::kRed, 60);
    badge.borderWidth = 6;
    badge.borderColor = theme::kInk;
    badge.gradientBottom = {0.85f, 0.7f, 0.75f, 1};
    badge.raycastTarget = false;
    badge.transform.SetLocalEulerAngles({0, 0, 6});
    hud::Place(badge.rectTransform(), {0.5f, 0.5f}, {60, 20});
    Text& discount = shell::DisplayText(badge.transform, "Percent", "-50%", 70, {210, 100});
    panel.dealDiscount = &discount;

    Text& full = shell::InkText(offer, "FullPrice", "", 60, {200, 90});
    full.color = theme::kInkSoft;
    full.alignment = TextAnchor::MiddleCenter;
    hud::Place(full.rectTransform(), {0.5f, 0.5f}, {300, 20});
    Image& strike = ui::CreateRoundedImage(full.transform, "Strike", {170, 9}, theme::kRed, 4);
    strike.raycastTarget = false;
    strike.transform.SetLocalEulerAngles({0, 0, 12});
    panel.dealFullPrice = &full;

    Text& countdown = shell::InkText(offer, "Countdown", "", 46, {600, 70});
    countdown.alignment = TextAnchor::MiddleCenter;
    countdown.wrap = false;
    countdown.resizeTextForBestFit = true;
    countdown.resizeTextMinSize = 28;
    countdown.resizeTextMaxSize = 46;
    hud::Place(countdown.rectTransform(), {0.5f, 0.5f}, {170, -120});
    panel.dealCountdown = &countdown;

    Text& soldOut = shell::DisplayText(at, "SoldOut", "You own every theme!", 64, {900, 120});
    LocalizedText::Attach(soldOut, "You own every theme!");
    soldOut.gameObject.SetActive(false);
    panel.dealSoldOut = &soldOut.gameObject;
}

}  // namespace

EventPanel& BuildEventPanel(Transform& pages, ThemeController& themes) {
    menu_look::PageFrame frame = menu_look::BuildPageFrame(
        pages, "EventPanel", "Events", Rgba::Hex(0x7fd0ff), Rgba::Hex(0x9a6bff));
    EventPanel& panel = frame.object.AddComponent<EventPanel>();
    panel.order = int(BottomMenuController::PanelType::Event);
    panel.themes = &themes;
    panel.dealDiscountPercent = themes.catalog.dailyDealDiscount;
    BuildDeal(frame.body.transform, panel, themes);

    RectTransform& list = ui::CreatePanel(frame.body.transform, "Today");
    list.Stretch({0, 0}, {0, 490});
    VerticalLayoutGroup& column = list.gameObject.AddComponent<VerticalLayoutGroup>();
    column.spacing = 20;
    column.childForceExpandHeight = false;
    column.childControlHeight = true;
    column.childAlignment = TextAnchor::UpperCenter;
    panel.todayHeading = &menu_look::SectionTitle(list.transform, "Today", 960).gameObject;
    panel.todayList = &list.transform;
    return panel;
}

EventEntry& AddEventEntry(EventPanel& panel, const char* icon, const std::string& title,
                          std::function<EventEntry::Status()> status, std::function<void()> open,
                          std::function<bool()> available) {
    Transform& list = panel.todayList ? *panel.todayList.Get() : panel.transform;
    Image& row = ui::CreateRoundedImage(list, title, {1000, 170}, theme::kCream, 44);
    row.borderWidth = 6;
    row.borderColor = theme::kInk;
    row.gameObject.AddComponent<LayoutElement>().preferredHeight = 170;
    Transform& at = row.transform;
    Image& picture = ui::CreateImage(at, "Icon", shell::Art(icon), {120, 120});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    hud::Place(picture.rectTransform(), {0, 0.5f}, {90, 0});
    Text& name = shell::InkText(at, "Title", title, 52, {560, 70});
    name.alignment = TextAnchor::MiddleLeft;
    LocalizedText::Attach(name, title);
    hud::Place(name.rectTransform(), {0, 0.5f}, {450, 40});
    Text& state = shell::InkText(at, "Status", "", 42, {560, 56});
    state.alignment = TextAnchor::MiddleLeft;
    state.color = theme::kInkSoft;
    state.wrap = false;
    state.resizeTextForBestFit = true;
    state.resizeTextMinSize = 26;
    state.resizeTextMaxSize = 42;
    hud::Place(state.rectTransform(), {0, 0.5f}, {450, -12});

    Image& track = ui::CreateRoundedImage(at, "Progress", {360, 22}, theme::kTrack, 11);
    track.raycastTarget = false;
    hud::Place(track.rectTransform(), {0, 0.5f}, {350, -54});
    Image& fill = ui::CreateRoundedImage(track.transform, "Fill", {360, 22}, theme::kGreen, 11);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;

    Image& badge = ui::CreateImage(at, "Ready", shell::Art("sparkle"), {70, 70});
    badge.color = theme::kYellow;
    badge.raycastTarget = false;
    hud::Place(badge.rectTransform(), {0, 1}, {140, -30});

    Button& go = hud::WideButton(at, "Go", "Go", {200, 110}, theme::kButtonBlue);
    LocalizedText::AttachToLabel(go, "Go");
    hud::Place(RectTransform::Ensure(go.gameObject), {1, 0.5f}, {-125, 0});

    EventEntry& entry = row.gameObject.AddComponent<EventEntry>();
    entry.statusText = &state;
    entry.progressBar = &track.gameObject;
    entry.progressFill = &fill;
    entry.readyBadge = &badge.gameObject;
    entry.background = &row;
    entry.goButton = &go;
    entry.status = std::move(status);
    entry.open = std::move(open);
    entry.available = std::move(available);
    panel.entries.push_back(&entry);
    return entry;
}

}  // namespace zorvik
