// The rating prompt and the notification banner, both on the canvas above the screens.

#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/retention/rate_us_handler.h"
#include "game/retention/retention_look.h"
#include "game/retention/retention_popups.h"
#include "game/ui/shell_look.h"

namespace zorvik::retention {

namespace {

namespace theme = ui::theme;

// Adds the star buttons to the row and to panel.starButtons in the same order, since the panel
// takes index i as rating i + 1. panel.unlightStarSprite must be set before the call, because the
// stars are created with it.
void Stars(RateUsPanel& panel, Transform& card, int count) {
    RectTransform& row = ui::CreateRect(card, "Stars", {800, 160});
    row.SetAnchoredPosition({0, 110});
    HorizontalLayoutGroup& layout = row.gameObject.AddComponent<HorizontalLayoutGroup>();
    // The layout only positions the stars, which keep their own 140 by 140 size. Five of them take
    // 5 x 140 + 4 x 16 = 764 of the row's 800 units; six would need 920.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.childAlignment = TextAnchor::MiddleCenter;
    layout.spacing = 16;
    for (int i = 0; i < count; ++i) {
        Image& star = ui::CreateImage(row.transform, "Star" + std::to_string(i + 1),
                                      panel.unlightStarSprite, {140, 140});
        star.preserveAspect = true;
        // The button sits on the star's own object, beside the Image that UpdateStarSprites looks
        // up to swap the sprite.
        Button& button = star.gameObject.AddComponent<Button>();
        panel.starButtons.emplace_back(&shell::Chunky(button));
    }
}

}  // namespace

// Builds the prompt and fills in the panel's references. RateUsPanel::Awake subscribes to the
// buttons these fields hold at that moment, so they all have to be set before it runs.
RateUsPanel& BuildRateUsPanel(Transform& overlay, const RatingSettings& settings) {
    Popup popup = BuildPopup(overlay, "RateUsPanel", "Rate Us", {900, 900}, theme::kBlue);
    Transform& card = popup.card.transform;
    // The panel closes through its back button only.
    popup.root.scene.DestroyImmediate(popup.closeButton.gameObject);

    // From here on popup.closeButton refers to a destroyed object and must not be used.
    RateUsPanel& panel = popup.root.AddComponent<RateUsPanel>();
    // Beside the panel, not on it: the panel closes its own object on its first frame.
    ui::CreatePanel(overlay, "RateUsHandler").gameObject.AddComponent<RateUsHandler>();
    panel.isActive = settings.isActive;
    panel.reviewLevel = settings.reviewLevel;
    panel.lightStarSprite = shell::Art("star_lit");
    panel.unlightStarSprite = shell::Art("star_unlit");

    Text& hint = InkLabel(card, "TapOnStars", "Tap the stars to rate us", 50, {780, 80});
    hint.rectTransform().SetAnchoredPosition({0, 260});
    panel.tapOnStarsText = &hint;
    Stars(panel, card, settings.stars);
    // Shares the middle of the card with the stars, which works because SetPanel shows either the
    // stars or this text.
    Text& thanks = InkLabel(card, "ThankYou", "Thank you for your rating!", 60, {780, 200});
    thanks.wrap = true;
    thanks.rectTransform().SetAnchoredPosition({0, 150});
    panel.thankYouText = &thanks;

    Button& rate = LabelButton(card, "RateButton", "Rate", {400, 140}, theme::kButtonGreen, 64);
    shell::RectOf(rate).SetAnchoredPosition({0, -110});
    // Until a star is chosen there is nothing to send.
    rate.interactable = false;
    panel.rateButton = &rate;

    Button& back = LabelButton(card, "BackButton", "Back", {400, 120}, theme::kButtonGrey, 56);
    shell::RectOf(back).SetAnchoredPosition({0, -290});
    panel.backButton = &back;
    // DeactivateBackButtonForDuration swaps this caption; without it the button is still locked,
    // but no loading text appears.
    if (Transform* label = back.transform.Find("Label"))
        panel.backButtonText = label->gameObject.GetComponent<Text>();
    return panel;
}

NotificationBanner& BuildNotificationBanner(Transform& overlay) {
    RectTransform& root = ui::CreatePanel(overlay, "NotificationBanner");
    NotificationBanner& banner = root.gameObject.AddComponent<NotificationBanner>();
    Image& card = ui::CreateRoundedImage(root.transform, "Card", {1000, 210}, theme::kCream, 44);
    card.borderWidth = 6;
    card.borderColor = theme::kInk;
    RectTransform& rect = card.rectTransform();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    // Taken from the banner's own field rather than repeated as a number, so the starting position
    // cannot differ from it.
    rect.SetAnchoredPosition({0, banner.hiddenY});
    banner.card = &rect;
    // The whole card acts as the dismiss button, and without a transition a press does not tint
    // it.
    Button& dismiss = card.gameObject.AddComponent<Button>();
    dismiss.transition = Selectable::Transition::None;
    banner.dismissButton = &dismiss;

    Image& badge = ui::CreateImage(card.transform, "Badge", nullptr, {150, 150});
    badge.shape = Image::Shape::Circle;
    badge.color = theme::kOrange;
    badge.borderWidth = 6;
    badge.borderColor = theme::kInk;
    // Lets a touch on the badge reach the card's dismiss button behind it.
    badge.raycastTarget = false;
    badge.rectTransform().SetAnchoredPosition({-400, 0});
    Icon(badge.transform, "Icon", "gift", {100, 100});
    Text& title = ValueText(card.transform, "Title", 54, {760, 70}, false);
    title.alignment = TextAnchor::MiddleLeft;
    // Measured from the card's centre, the text spans -290 to 470 on a card reaching from -500 to
    // 500, which keeps it clear of the badge ending at -325.
    title.rectTransform().SetAnchoredPosition({90, 40});
    banner.titleText = &title;
    Text& body = ValueText(card.transform, "Text", 42, {760, 60}, false);
    body.alignment = TextAnchor::MiddleLeft;
    body.color = theme::kInkSoft;
    body.rectTransform().SetAnchoredPosition({90, -38});
    banner.bodyText = &body;
    return banner;
}

}  // namespace zorvik::retention
