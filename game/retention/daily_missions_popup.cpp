// The daily-missions pop-up: the time to the next reset, one row per mission and the main reward
// under them.

#include "engine/core/game_object.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/retention/main_menu.h"
#include "game/retention/retention_look.h"
#include "game/retention/retention_popups.h"
#include "game/ui/shell_look.h"

namespace zorvik::retention {

namespace {

namespace theme = ui::theme;

// Nothing below is derived from this size: the header, the list and the main reward sit at
// hand-set offsets, so a new height means moving them as well.
constexpr Vec2 kCard{960, 1500};
constexpr Vec2 kRow{860, 210};
constexpr Rgba kRowColor = Rgba::Hex(0xffffff);
// Handed to each row as its deactiveColor; Row itself paints only kRowColor, so a fresh row starts
// with the active look.
constexpr Rgba kRowClaimed = Rgba::Hex(0xd9d4e6);

// Shared by the rows and the main reward. The tick is left switched on here; whoever holds the
// returned image decides when it shows.
Image& Tick(Transform& parent, const Vec2& at) {
    Image& tick = Icon(parent, "Claimed", "check", {110, 110});
    tick.rectTransform().SetAnchoredPosition(at);
    return tick;
}

// Builds one row's widgets under the list and stores a pointer to each in the row's
// DailyMissionItem. No mission data is read here, so the texts and the reward icon are only
// holders until the item fills them.
DailyMissionItem& Row(Transform& list, int index) {
    Image& background =
        ui::CreateRoundedImage(list, "Mission" + std::to_string(index + 1), kRow, kRowColor, 40);
    background.borderWidth = 5;
    background.borderColor = theme::kInk.WithAlpha(0.5f);
    // Rows go down in steps of 235, 25 more than their height: index 0 is at 360, 1 at 125, 2 at
    // -110. Four rows take 3 * 235 + 210 = 915 of the list's 1000 and five would take 1150, so
    // more missions need new numbers.
    background.rectTransform().SetAnchoredPosition({0, 360 - float(index) * 235});
    Transform& at = background.transform;
    DailyMissionItem& item = background.gameObject.AddComponent<DailyMissionItem>();
    item.activeColor = kRowColor;
    item.deactiveColor = kRowClaimed;
    item.BGImage = &background;

    Text& title = ValueText(at, "Title", 50, {560, 64}, false);
    title.alignment = TextAnchor::MiddleLeft;
    title.rectTransform().SetAnchoredPosition({-120, 62});
    item.titleText = &title;
    Text& description = ValueText(at, "Description", 38, {560, 50}, false);
    description.alignment = TextAnchor::MiddleLeft;
    description.color = theme::kInkSoft;
    description.rectTransform().SetAnchoredPosition({-120, 8});
    item.descriptionText = &description;

    Slider& bar = ProgressBar(at, "Progress", {540, 50}, theme::kGreen);
    shell::RectOf(bar).SetAnchoredPosition({-130, -58});
    item.completionSlider = &bar;
    // A child of the bar, not of the row, so the count moves together with it.
    Text& progress = ValueText(bar.transform, "Count", 36, {300, 48}, true);
    item.progressText = &progress;

    Image& reward = Icon(at, "RewardIcon", "coin", {90, 90});
    reward.rectTransform().SetAnchoredPosition({240, 20});
    item.rewardImage = &reward;
    // With boxes centred on their positions, the icon ends at 240 + 45 = 285 and this one starts
    // at 360 - 65 = 295. Its right edge, 425, is just inside the row's 430, so a wider amount
    // needs the icon moved left.
    Text& amount = ValueText(at, "RewardAmount", 46, {130, 56}, false);
    amount.rectTransform().SetAnchoredPosition({360, 20});
    amount.alignment = TextAnchor::MiddleLeft;
    item.rewardAmountText = &amount;

    // Centred on the same point as the progress bar. Nothing here hides either of them, so showing
    // the right one is up to the item.
    Button& claim = LabelButton(at, "ClaimButton", "Claim", {250, 100}, theme::kButtonGreen, 48);
    shell::RectOf(claim).SetAnchoredPosition({-130, -58});
    item.claimButton = &claim;
    item.claimedImage = &Tick(at, {330, -55});
    return item;
}

// Lays out the main reward like a row, but it has no item component of its own: the widgets and
// both background colours go straight into the controller, which must therefore exist first.
void MainReward(DailyMissionsController& controller, Transform& card) {
    Image& background = ui::CreateRoundedImage(card, "MainReward", {860, 230}, theme::kYellow, 46);
    background.borderWidth = 6;
    background.borderColor = theme::kInk;
    background.rectTransform().SetAnchoredPosition({0, -560});
    controller.mainRewardBG = &background;
    controller.mainRewardActiveColor = theme::kYellow;
    controller.mainRewardDeactiveColor = Rgba::Hex(0xe0d6b8);
    Transform& at = background.transform;

    Text& caption = InkLabel(at, "Caption", "Claim every mission", 44, {560, 56});
    caption.alignment = TextAnchor::MiddleLeft;
    caption.rectTransform().SetAnchoredPosition({-120, 60});
    Slider& bar = ProgressBar(at, "Progress", {540, 56}, theme::kOrange);
    shell::RectOf(bar).SetAnchoredPosition({-130, -30});
    controller.mainRewardSlider = &bar;
    controller.mainRewardProgressText = &ValueText(bar.transform, "Count", 36, {300, 48}, true);

    // Fixed decoration: unlike the smaller reward icon below, the gift is not handed to the
    // controller.
    Image& gift = Icon(at, "Gift", "gift", {130, 130});
    gift.rectTransform().SetAnchoredPosition({290, 30});
    Image& icon = Icon(at, "RewardIcon", "gem", {70, 70});
    icon.rectTransform().SetAnchoredPosition({260, -70});
    controller.mainRewardImage = &icon;
    Text& amount = ValueText(at, "RewardAmount", 46, {140, 56}, false);
    amount.alignment = TextAnchor::MiddleLeft;
    amount.rectTransform().SetAnchoredPosition({370, -70});
    controller.mainRewardAmountText = &amount;

    Button& claim = LabelButton(at, "ClaimButton", "Claim", {250, 100}, theme::kButtonGreen, 48);
    shell::RectOf(claim).SetAnchoredPosition({-130, -30});
    controller.mainRewardClaimButton = &claim;
    controller.mainRewardClaimedImage = &Tick(at, {300, 10});
}

}  // namespace

// Builds the frame, then the header and the list, then the controller, and last the rows and the
// main reward, which are stored in that controller. The button belongs to the menu; the controller
// gets it and its label so that it can work them from here.
DailyMissionsController& BuildDailyMissionsPopup(Transform& overlay, const DailyMissionsData& data,
                                                 MainMenu* mainMenu, const MenuButton& button) {
    Popup popup = BuildPopup(overlay, "DailyMissionsPopup", "Daily Missions", kCard, theme::kGreen);
    Transform& card = popup.card.transform;

    Text& resetsIn = InkLabel(card, "ResetsIn", "New missions in", 42, {520, 56});
    resetsIn.alignment = TextAnchor::MiddleRight;
    resetsIn.rectTransform().SetAnchoredPosition({-120, 570});
    // The caption is right-aligned and ends at -120 + 260 = 140, this text is left-aligned and
    // starts at 285 - 130 = 155. The two read as one line with a gap of 15, however long the time
    // is.
    Text& remaining = ValueText(card, "TimeRemaining", 46, {260, 56}, false);
    remaining.alignment = TextAnchor::MiddleLeft;
    remaining.color = theme::kRed;
    remaining.rectTransform().SetAnchoredPosition({285, 570});

    RectTransform& list = ui::CreateRect(card, "Missions", {kRow.x, 1000});
    list.SetAnchoredPosition({0, 60});
    DailyMissionsController& controller = popup.root.AddComponent<DailyMissionsController>();
    controller.missionsData = data;
    controller.mainMenu = mainMenu;
    controller.dailyMissionsButton = &button.button;
    controller.dailyMissionsButtonText = &button.label;
    controller.closeButton = &popup.closeButton;
    controller.timeRemainingText = &remaining;
    // missionItems[i] is the row of data.missions[i]; keep both in the same order. With no
    // missions the list just stays empty.
    for (int i = 0; i < int(data.missions.size()); ++i)
        controller.missionItems.emplace_back(&Row(list.transform, i));
    MainReward(controller, card);
    return controller;
}

}  // namespace zorvik::retention
