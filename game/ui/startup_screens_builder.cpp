// The intro and the loading screen: the game's name on its bright gradient, and on the loading
// screen the progress bar with its percentage and a card with a tip.

#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"
#include "game/ui/ui_shell_builder.h"

namespace zorvik {

namespace {

// The logo breathes a little while the screen is up.
void Breathe(RectTransform& logo) {
    // Each leg lasts 1.2 s, so growing to 1.04 and easing back makes a 2.4 s cycle; a loop count
    // of -1 repeats it without end.
    tween::Scale(logo.transform, 1.04f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace

IntroPanel& BuildIntroPanel(Transform& parent, const UiShellContent& content) {
    GameObject& object = shell::PanelObject(parent, "IntroPanel");
    shell::Backdrop(object.transform, content.look.backgroundTop, content.look.backgroundBottom);
    Breathe(shell::Logo(object.transform, content.intro.title, {0, 160}, 1.0f));
    Text& tagline =
        shell::DisplayText(object.transform, "Tagline", content.intro.tagline, 64, {900, 110});
    tagline.rectTransform().SetAnchoredPosition({0, -260});
    // The same string fills the label and goes to Attach, so the two uses have to be changed
    // together.
    LocalizedText::Attach(tagline, content.intro.tagline);
    IntroPanel& panel = object.AddComponent<IntroPanel>();
    panel.startWaitTime = content.intro.startWaitTime;
    return panel;
}

// Builds the widgets first, then adds the LoadingPanel and hands it pointers to the slider, the
// percentage and the tip. Those objects must stay alive for as long as the panel uses them.
LoadingPanel& BuildLoadingPanel(Transform& parent, const UiShellContent& content) {
    GameObject& object = shell::PanelObject(parent, "LoadingPanel");
    shell::Backdrop(object.transform, content.look.backgroundTop, content.look.backgroundBottom);
    Breathe(shell::Logo(object.transform, content.loading.title, {0, 330}, 1.0f));

    // The bar: a thick rounded track with the fill, no handle, the percentage over it.
    Slider& slider = ui::CreateSlider(object.transform, "ProgressBar", {780, 76});
    shell::RectOf(slider).SetAnchoredPosition({0, -330});
    // The bar only displays progress, so a touch must not drag it. With no transition, being
    // switched off puts no look of its own over the colours set below.
    slider.interactable = false;
    slider.transition = Selectable::Transition::None;
    // Parts are found by the names CreateSlider gives its children. A name that does not match is
    // passed over without an error and that part keeps its default look.
    if (Transform* handle = slider.transform.Find("Handle Slide Area"))
        handle->gameObject.SetActive(false);
    if (Transform* track = slider.transform.Find("Background")) {
        if (auto* image = track->gameObject.GetComponent<Image>()) {
            image->color = ui::theme::kInk.WithAlpha(0.35f);
            image->borderWidth = 6;
            image->borderColor = ui::theme::kInk;
        }
    }
    if (Transform* fill = slider.transform.Find("Fill Area/Fill"))
        if (auto* image = fill->gameObject.GetComponent<Image>()) image->color = ui::theme::kYellow;
    Text& percent = shell::DisplayText(object.transform, "Percent", "0%", 64, {400, 90});
    // This is 90 units above the bar's position. Half of each height adds up to 45 + 38 = 83, so
    // with centred pivots 7 units stay free between them.
    percent.rectTransform().SetAnchoredPosition({0, -240});

    Image& card = ui::CreateRoundedImage(object.transform, "TipCard", {900, 220},
                                         ui::theme::kWhite.WithAlpha(0.85f), 50);
    card.rectTransform().SetAnchoredPosition({0, -560});
    card.borderWidth = 5;
    card.borderColor = ui::theme::kInk.WithAlpha(0.4f);
    // Starts empty, since the tips go to the panel below. Centred in the 900 by 220 card, the 820
    // by 180 box leaves 40 units at each side and 20 above and below.
    Text& tip = shell::InkText(card.transform, "Tip", "", 46, {820, 180});
    tip.wrap = true;
    tip.resizeTextForBestFit = true;
    tip.resizeTextMinSize = 28;
    tip.resizeTextMaxSize = 46;

    LoadingPanel& panel = object.AddComponent<LoadingPanel>();
    panel.slider = &slider;
    panel.loadingText = &percent;
    panel.loadingInfo = &tip;
    panel.loadingInfos = content.loading.tips;
    panel.startWaitTime = content.loading.startWaitTime;
    return panel;
}

}  // namespace zorvik
