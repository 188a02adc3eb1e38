// The login-rewards pop-up: a week of cards in two rows, the claim button, and the wait for the
// next card or the all-claimed note.

#include "engine/core/game_object.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/retention/card_rows_layout.h"
#include "game/retention/main_menu.h"
#include "game/retention/retention_look.h"
#include "game/retention/retention_popups.h"
#include "game/ui/shell_look.h"

namespace zorvik::retention {

namespace {

namespace theme = ui::theme;

constexpr Vec2 kCard{960, 1320};
// Also the layout's cell size and the base of the glow, the rim and the width of the card area, so
// those follow a change; the texts and icons inside the card do not.
constexpr Vec2 kDayCard{196, 260};

// Builds an unfilled card and wires its widgets into a LoginRewardItem. The day, amount, real icon
// and the visibility of tick and glow come later, from SetContent.
LoginRewardItem& BuildCard(Scene& scene, Transform* parent) {
    GameObject& object = scene.CreateGameObject("DayCard", parent);
    RectTransform::Ensure(object).SetSizeDelta(kDayCard);
    // The glow first, so that it shines from behind the card: a soft halo and a bright rim.
    Image& glow = Icon(object.transform, "Glow", "glow", kDayCard * 1.7f);
    // A child of the glow, so switching the glow object off hides the rim as well. It is 224 by
    // 288, which leaves 14 showing on each side of the card.
    Image& rim =
        ui::CreateRoundedImage(glow.transform, "Rim", kDayCard + Vec2(28, 28), theme::kYellow, 44);
    rim.borderWidth = 5;
    rim.borderColor = theme::kInk;
    rim.raycastTarget = false;
    Image& background =
        ui::CreateRoundedImage(object.transform, "Background", kDayCard, theme::kWhite, 32);
    background.rectTransform().Stretch();
    background.borderWidth = 5;
    background.borderColor = theme::kInk;
    background.gradientBottom = {0.85f, 0.9f, 1.0f, 1};
    // A card is not pressable: claiming goes through the popup's one claim button.
    background.raycastTarget = false;
    LoginRewardItem& item = object.AddComponent<LoginRewardItem>();
    item.backgroundImage = &background;
    item.nextRewardGlow = &glow;

    Text& day = ValueText(object.transform, "Day", 40, {180, 50}, false);
    day.rectTransform().SetAnchoredPosition({0, 100});
    item.dayText = &day;
    Image& icon = Icon(object.transform, "Icon", "coin", {110, 110});
    icon.rectTransform().SetAnchoredPosition({0, 5});
    item.iconImage = &icon;
    Text& amount = ValueText(object.transform, "Amount", 48, {180, 56}, false);
    amount.rectTransform().SetAnchoredPosition({0, -88});
    item.amountText = &amount;
    // On the same spot as the icon and slightly larger, added after it so that it lies on top.
    Image& tick = Icon(object.transform, "Claimed", "check", {120, 120});
    tick.rectTransform().SetAnchoredPosition({0, 5});
    item.claimedIconImage = &tick;
    return item;
}

}  // namespace

// The template holds a function that builds a card from nothing, so there is no hidden master card
// in the scene. The controller instantiates it once per authored day.
Template<LoginRewardItem> LoginRewardCard() {
    return Template<LoginRewardItem>([](Scene& scene, Transform* parent) -> LoginRewardItem& {
        return BuildCard(scene, parent);
    });
}

LoginRewardsController& BuildLoginRewardsPopup(Transform& overlay, const LoginRewardsData& data,
                                               MainMenu* mainMenu, const MenuButton& button) {
    Popup popup = BuildPopup(overlay, "LoginRewardsPopup", "Daily Rewards", kCard, theme::kOrange);
    Transform& card = popup.card.transform;

    // Four cards and three gaps make 4 * 196 + 3 * 24 = 856 wide, two rows and a gap 2 * 260 + 40
    // = 560 high. A week fills 4 + 3 of the eight places. Keep this in step with spacing and
    // perRow below.
    RectTransform& content = ui::CreateRect(card, "Cards", {4 * kDayCard.x + 3 * 24, 560});
    content.SetAnchoredPosition({0, 150});
    CardRowsLayout& rows = content.gameObject.AddComponent<CardRowsLayout>();
    rows.cellSize = kDayCard;
    rows.spacing = {24, 40};
    rows.perRow = 4;
    rows.childAlignment = TextAnchor::UpperCenter;

    Button& claim = LabelButton(card, "ClaimButton", "Claim", {460, 160}, theme::kButtonGreen, 72);
    // The claim button, the waiting block and the all-claimed note share this position; the
    // controller's ShowState leaves just one of them visible.
    shell::RectOf(claim).SetAnchoredPosition({0, -420});

    // Groups the caption and the time under one object, so that the controller shows or hides both
    // through timeRemainingRect.
    RectTransform& waiting = ui::CreateRect(card, "TimeRemaining", {800, 160});
    waiting.SetAnchoredPosition({0, -420});
    Text& nextIn = InkLabel(waiting.transform, "NextIn", "Next reward in", 46, {700, 60});
    nextIn.rectTransform().SetAnchoredPosition({0, 40});
    // Red ink like the wheel's and the missions' waits: white would wash out on the cream card.
    Text& remaining = ValueText(waiting.transform, "Time", 72, {700, 84}, false);
    remaining.color = theme::kRed;
    remaining.rectTransform().SetAnchoredPosition({0, -40});

    Text& allClaimed = InkLabel(card, "AllClaimed", "All rewards claimed", 50, {820, 140});
    allClaimed.wrap = true;
    allClaimed.rectTransform().SetAnchoredPosition({0, -420});

    // The controller's Awake uses the data, the menu, the buttons and the card template, so all
    // these fields must be set before it runs. The data is copied into the controller; the widgets
    // are only referred to.
    LoginRewardsController& controller = popup.root.AddComponent<LoginRewardsController>();
    controller.loginRewardsData = data;
    controller.mainMenu = mainMenu;
    controller.loginRewardsButton = &button.button;
    controller.loginRewardsButtonText = &button.label;
    controller.closeButton = &popup.closeButton;
    controller.claimButton = &claim;
    controller.loginRewardItem = LoginRewardCard();
    controller.contentParent = &content;
    controller.allRewardsClaimedText = &allClaimed;
    controller.timeRemainingText = &remaining;
    controller.timeRemainingRect = &waiting;
    return controller;
}

}  // namespace zorvik::retention
