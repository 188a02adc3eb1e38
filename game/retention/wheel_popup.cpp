// The wheel pop-up: the wheel drawn from the authored segments (a wedge per segment, its gift at
// the middle of the wedge), the pin that turns about the wheel's centre, the spin button with its
// free label or gem price, and the wait for the next free spin. The pin is a short pointer on the
// hub and the gifts sit in the outer ring beyond its reach, so no prize is ever hidden under it,
// whether the pin rests or sweeps past.

#include <cmath>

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

constexpr Vec2 kCard{960, 1560};
constexpr float kWheel = 760;
constexpr float kPi = 3.14159265358979f;
// How far from the centre the gifts sit, and how far the pin reaches (its arrow's tip).
constexpr float kGiftRadius = kWheel * 0.36f;
constexpr float kHub = 124;
constexpr Vec2 kPinHead{132, 100};
constexpr float kPinHeadAt = 100;
constexpr Rgba kSegmentColors[] = {theme::kRed,         theme::kYellow,     theme::kBlue,
                                   theme::kGreen,       theme::kPurple,     theme::kOrange,
                                   Rgba::Hex(0xff7fc4), Rgba::Hex(0x35d0c0)};

// Counter-clockwise degrees from straight up, as the pin's angle counts.
Vec2 Around(float degrees, float radius) {
    const float a = degrees * kPi / 180.0f;
    return {-std::sin(a) * radius, std::cos(a) * radius};
}

// Segment i runs from its start angle to the next one's (the last to 360); the first also takes
// any angles below its own start, as the pin pays them to it.
float SegmentEnd(const WheelData& data, std::size_t i) {
    return i + 1 < data.angles.size() ? float(data.angles[i + 1]) : 360.0f;
}
float SegmentStart(const WheelData& data, std::size_t i) {
    return i == 0 ? 0.0f : float(data.angles[i]);
}

Image& Wedge(Transform& wheel, const std::string& name, const WheelData& data, std::size_t i,
             const Rgba& color) {
    const float start = SegmentStart(data, i), end = SegmentEnd(data, i);
    Image& wedge = ui::CreateImage(wheel, name, shell::Art("circle"), {kWheel - 40, kWheel - 40});
    wedge.type = Image::Type::Filled;
    wedge.fillMethod = Image::FillMethod::Radial360;
    wedge.fillOrigin = Image::FillOrigin::Top;
    wedge.fillClockwise = false;
    wedge.fillAmount = (end - start) / 360.0f;
    wedge.color = color;
    wedge.raycastTarget = false;
    wedge.transform.SetLocalEulerAngles({0, 0, start});
    return wedge;
}

void Segments(WheelController& controller, Transform& wheel, const WheelData& data) {
    for (std::size_t i = 0; i < data.angles.size(); ++i)
        Wedge(wheel, "Segment" + std::to_string(i + 1), data, i,
              kSegmentColors[i % std::size(kSegmentColors)]);
    // The winner's light: white over its wedge, under the spokes and the gifts.
    for (std::size_t i = 0; i < data.angles.size(); ++i) {
        Image& glow =
            Wedge(wheel, "Glow" + std::to_string(i + 1), data, i, theme::kWhite.WithAlpha(0));
        glow.gameObject.SetActive(false);
        controller.segmentGlows.push_back(&glow);
    }
    // Ink spokes where two segments meet.
    for (std::size_t i = 0; i < data.angles.size(); ++i) {
        Image& spoke = ui::CreateImage(wheel, "Spoke", nullptr, {8, (kWheel - 40) * 0.5f});
        spoke.color = theme::kInk;
        spoke.raycastTarget = false;
        RectTransform& rect = spoke.rectTransform();
        rect.SetPivot({0.5f, 0});
        rect.SetAnchoredPosition({0, 0});
        spoke.transform.SetLocalEulerAngles({0, 0, SegmentStart(data, i)});
    }
}

void Gifts(WheelController& controller, Transform& wheel, const WheelData& data) {
    for (std::size_t i = 0; i < data.gifts.size(); ++i) {
        const float middle = (SegmentStart(data, i) + SegmentEnd(data, i)) * 0.5f;
        RectTransform& place = ui::CreateRect(wheel, "Gift" + std::to_string(i + 1), {150, 170});
        place.SetAnchoredPosition(Around(middle, kGiftRadius));
        WheelGift& gift = place.gameObject.AddComponent<WheelGift>();
        Image& icon = Icon(place.transform, "Icon", "coin", {96, 96});
        icon.rectTransform().SetAnchoredPosition({0, 26});
        gift.icon = &icon;
        // No wider than a three-figure amount needs, so its box keeps clear of the pin too.
        Text& amount = ValueText(place.transform, "Amount", 46, {120, 56}, true);
        amount.rectTransform().SetAnchoredPosition({0, -48});
        gift.amountText = &amount;
        controller.giftData.push_back({&gift, data.gifts[i].giftType, data.gifts[i].amount});
    }
}

RectTransform& Pin(Transform& wheel) {
    RectTransform& pin = ui::CreateRect(wheel, "Pin", {0, 0});
    // The arrow's tail hides under the hub; only its head shows beyond it.
    Image& head = Icon(pin.transform, "Head", "arrow", kPinHead);
    head.preserveAspect = false;
    head.transform.SetLocalEulerAngles({0, 0, 90});
    head.rectTransform().SetAnchoredPosition({0, kPinHeadAt});
    Image& hub = ui::CreateImage(pin.transform, "Hub", nullptr, {kHub, kHub});
    hub.shape = Image::Shape::Circle;
    hub.color = theme::kYellow;
    hub.gradientBottom = {1, 0.75f, 0.5f, 1};
    hub.borderWidth = 8;
    hub.borderColor = theme::kInk;
    hub.raycastTarget = false;
    return pin;
}

void SpinButton(WheelController& controller, Transform& card) {
    Button& spin = LabelButton(card, "SpinButton", "", {460, 160}, theme::kButtonGreen, 72);
    shell::RectOf(spin).SetAnchoredPosition({0, -500});
    if (Transform* label = spin.transform.Find("Label")) label->gameObject.SetActive(false);
    controller.spinButton = &spin;

    Text& free = WhiteLabel(spin.transform, "FreeText", "Free", 72, {400, 120});
    controller.freeText = &free.gameObject;
    controller.spinButtonText = &free;

    RectTransform& price = ui::CreateRect(spin.transform, "Price", {400, 120});
    Image& gem = Icon(price.transform, "Gem", "gem", {96, 96});
    gem.rectTransform().SetAnchoredPosition({-70, 0});
    Text& amount = ValueText(price.transform, "Amount", 72, {200, 110}, true);
    amount.alignment = TextAnchor::MiddleLeft;
    amount.rectTransform().SetAnchoredPosition({90, 0});
    controller.rwIcon = &price.gameObject;
    controller.priceText = &amount;
}

void NextSpin(WheelController& controller, Transform& card) {
    RectTransform& parent = ui::CreateRect(card, "NextSpin", {800, 80});
    parent.SetAnchoredPosition({0, -640});
    Text& caption = InkLabel(parent.transform, "Caption", "Next free spin in", 44, {520, 70});
    caption.alignment = TextAnchor::MiddleRight;
    caption.rectTransform().SetAnchoredPosition({-120, 0});
    Text& time = ValueText(parent.transform, "Time", 50, {260, 70}, false);
    time.alignment = TextAnchor::MiddleLeft;
    time.color = theme::kRed;
    time.rectTransform().SetAnchoredPosition({285, 0});
    controller.nextSpinTime = &time;
    controller.nextSpinTimeParent = &parent.gameObject;
}

}  // namespace

WheelController& BuildWheelPopup(Transform& overlay, const WheelData& data, MainMenu* mainMenu,
                                 const MenuButton& button) {
    Popup popup = BuildPopup(overlay, "WheelPopup", "Wheel of Fortune", kCard, theme::kPurple);
    Transform& card = popup.card.transform;

    Image& rim = ui::CreateImage(card, "Wheel", nullptr, {kWheel + 40, kWheel + 40});
    rim.shape = Image::Shape::Circle;
    rim.color = theme::kYellow;
    rim.gradientBottom = {1, 0.7f, 0.4f, 1};
    rim.borderWidth = 10;
    rim.borderColor = theme::kInk;
    rim.raycastTarget = false;
    rim.rectTransform().SetAnchoredPosition({0, 120});
    WheelController& controller = popup.root.AddComponent<WheelController>();
    Segments(controller, rim.transform, data);
    Gifts(controller, rim.transform, data);
    controller.pin = &Pin(rim.transform);
    SpinButton(controller, card);
    NextSpin(controller, card);

    controller.mainMenu = mainMenu;
    controller.wheelButton = &button.button;
    controller.wheelButtonText = &button.label;
    controller.quitButton = &popup.closeButton;
    controller.gemIcon = shell::Art("gem");
    controller.goldIcon = shell::Art("coin");
    controller.freeSpinTime = data.freeSpinTime;
    controller.angles = data.angles;
    controller.rotateDuration = data.rotateDuration;
    controller.rotateRange = data.rotateRange;
    controller.spinPrice = data.spinPrice;
    return controller;
}

}  // namespace zorvik::retention
