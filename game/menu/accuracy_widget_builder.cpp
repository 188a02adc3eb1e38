// The gauge with its needle, and the bonus stop: a menu button and a pop-up whose whole surface
// stops the needle.

#include <algorithm>

#include "engine/tween/ease.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/menu/accuracy_widget_builder.h"
#include "game/ui/extension_method.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;

constexpr Vec2 kGaugeSize{800, 480};
// Where the needle turns: the hub of the dial, from the dial's centre.
constexpr Vec2 kHub{0, -184};
constexpr float kWelldoneSeconds = 1.3f;

// Pops in with an overshoot, holds, then fades; in real time, since the game is in slow motion.
Animator& WelldoneAnimation(Text& label) {
    Animator& animator = label.gameObject.AddComponent<Animator>();
    animator.unscaledTime = true;
    const Ref<Text> text = &label;
    animator.states.push_back({"Hidden", 0, false, "", [text](GameObject&, float) {
                                   if (text) text->transform.SetLocalScale(Vec3(0));
                               }});
    animator.states.push_back(
        {AccuracyWidget::Welldone, kWelldoneSeconds, false, "", [text](GameObject&, float t) {
             if (!text) return;
             const float pop = ease::OutBack(std::clamp(t / 0.3f, 0.0f, 1.0f));
             text->transform.SetLocalScale(Vec3(pop));
             text->transform.SetLocalEulerAngles({0, 0, 8 * (1 - pop)});
             text->color = Rgba::White().WithAlpha(1 - std::clamp((t - 0.8f) / 0.2f, 0.0f, 1.0f));
         }});
    animator.SetEnabled(false);
    return animator;
}

}  // namespace

AccuracyWidget& BuildAccuracyWidget(Transform& parent, Transform* gaugeParent) {
    RectTransform& holder = ui::CreateRect(parent, "AccuracyWidget", kGaugeSize);
    RectTransform& gauge = gaugeParent ? ui::CreateRect(*gaugeParent, "Gauge", kGaugeSize)
                                       : ui::CreatePanel(holder.transform, "Gauge");

    Image& shine = ui::CreateImage(gauge.transform, "Shine", shell::Art("glow"), {1000, 760});
    shine.color = theme::kYellow.WithAlpha(0);
    shine.raycastTarget = false;
    Image& dial = ui::CreateImage(gauge.transform, "Dial", shell::Art("gauge"), kGaugeSize);
    dial.raycastTarget = false;
    Image& needle =
        ui::CreateImage(gauge.transform, "Needle", shell::Art("gauge_needle"), {96, 400});
    needle.raycastTarget = false;
    RectTransform& needleRect = needle.rectTransform();
    needleRect.SetPivot({0.5f, 0.12f});
    needleRect.SetAnchoredPosition(kHub);
    Text& welldone = shell::DisplayText(gauge.transform, "Welldone", "Well done!", 110, {900, 160});
    welldone.rectTransform().SetAnchoredPosition({0, 330});
    welldone.transform.SetLocalScale(Vec3(0));  // shown only by a perfect stop
    LocalizedText::Attach(welldone, "Well done!");

    AccuracyWidget& widget = holder.gameObject.AddComponent<AccuracyWidget>();
    widget.parent = &gauge.gameObject;
    widget.pivot = &needle.transform;
    widget.shine = &shine;
    widget.wellDoneAnim = &WelldoneAnimation(welldone);
    return widget;
}

AccuracyBonus& BuildAccuracyBonus(Transform& column, float top, Transform& overlay) {
    RectTransform& holder = ui::CreateRect(column, "BonusButton", {200, 220});
    holder.Place({0.5f, 1}, {200, 220}, {0, -top - 110});
    Button& open = ui::CreateIconButton(holder.transform, "OpenButton", shell::Art("gauge"), 150,
                                        theme::kOrange);
    shell::RectOf(open).Place({0.5f, 1}, {150, 150}, {0, -75});
    if (Transform* icon = open.transform.Find("Icon"))
        if (auto* image = icon->gameObject.GetComponent<Image>()) image->preserveAspect = true;
    // On a dark pill like the labels of the menu's other round buttons, so it reads over the sea
    // and the ship alike.
    Image& pill = ui::CreateRoundedImage(holder.transform, "LabelPill", {184, 62},
                                         theme::kInk.WithAlpha(0.85f), 31);
    pill.rectTransform().SetPivot({0.5f, 1});
    pill.rectTransform().Place({0.5f, 1}, {184, 62}, {0, -159});
    pill.raycastTarget = false;
    Text& label = shell::DisplayText(pill.transform, "Label", "Bonus", 40, {176, 58});
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 24;
    label.resizeTextMaxSize = 40;
    label.raycastTarget = false;

    GameObject& popup = shell::PanelObject(overlay, "BonusPopup");
    Image& veil = shell::Veil(popup.transform);
    // Dark enough that the menu's own lines behind (its tap-to-play hint) do not read through
    // the hint and the grade, which stand at the same height.
    veil.color = theme::kInk.WithAlpha(0.92f);
    Button& stop = veil.gameObject.AddComponent<Button>();
    stop.targetGraphic = &veil;
    ExtensionMethod::PlayButtonClickSound(stop);
    Text& title = shell::DisplayText(popup.transform, "Title", "Stop the needle!", 84, {1000, 140});
    title.rectTransform().SetAnchoredPosition({0, 520});
    LocalizedText::Attach(title, "Stop the needle!");
    Text& hint = shell::DisplayText(popup.transform, "Hint", "Tap anywhere", 56, {900, 100});
    hint.rectTransform().SetAnchoredPosition({0, -330});
    LocalizedText::Attach(hint, "Tap anywhere");
    // The widget wakes beside the pop-up, which stays shut until the player opens it.
    AccuracyWidget& widget = BuildAccuracyWidget(overlay, &popup.transform);
    Text& result = shell::DisplayText(popup.transform, "Result", "", 96, {900, 260});
    // Where the hint was, so it reads as the answer to it.
    result.rectTransform().SetAnchoredPosition({0, -380});
    result.raycastTarget = false;

    AccuracyBonus& bonus = holder.gameObject.AddComponent<AccuracyBonus>();
    bonus.openButton = &shell::Chunky(open);
    bonus.openLabel = &label;
    bonus.popup = &popup;
    bonus.widget = &widget;
    bonus.stopArea = &stop;
    bonus.resultText = &result;
    bonus.hintText = &hint;
    popup.SetActive(false);
    return bonus;
}

}  // namespace zorvik
