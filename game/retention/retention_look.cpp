/*
 * Builds the common pieces of the retention pop-ups and menu buttons on top of the ui factory and
 * the shell's helpers. The functions create their object under the given parent, adjust it and
 * hand back references, so a caller can go on placing or restyling it. Fixed phrases get a
 * LocalizedText, while ValueText leaves its content to the caller.
 */
#include "game/retention/retention_look.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik::retention {

namespace theme = ui::theme;

Popup BuildPopup(Transform& parent, const std::string& name, const std::string& title,
                 const Vec2& size, const Rgba& headerColor) {
    GameObject& root = shell::PanelObject(parent, name);
    shell::Veil(root.transform);
    Image& card = shell::Card(root.transform, "Card", size);

    // The header takes 72% of the card's width and its caption 66%: a card 900 wide gives 648 and
    // 594, which leaves 27 units on either side of the caption.
    Image& header =
        ui::CreateRoundedImage(card.transform, "Header", {size.x * 0.72f, 150}, headerColor, 50);
    header.rectTransform().Place({0.5f, 1}, {size.x * 0.72f, 150}, {0, 0});
    header.borderWidth = 6;
    header.borderColor = theme::kInk;
    header.gradientBottom = {0.8f, 0.8f, 0.9f, 1};
    header.raycastTarget = false;
    Text& caption = shell::DisplayText(header.transform, "Title", title, 80, {size.x * 0.66f, 130});
    LocalizedText::Attach(caption, title);

    Button& close =
        ui::CreateIconButton(card.transform, "CloseButton", shell::Art("close"), 120, theme::kRed);
    shell::RectOf(close).Place({1, 1}, {120, 120}, {-30, -30});
    // Popup holds references, so its members are usable only while these objects live.
    return Popup{root, card, shell::Chunky(close)};
}

Slider& ProgressBar(Transform& parent, const std::string& name, const Vec2& size,
                    const Rgba& fillColor) {
    Slider& slider = ui::CreateSlider(parent, name, size);
    // Turning interaction off stops dragging, and dropping the transition keeps the disabled state
    // from tinting the bar.
    slider.interactable = false;
    slider.transition = Selectable::Transition::None;
    // The parts are looked up by child name; if a name is not found, that part simply stays as the
    // factory made it.
    if (Transform* handle = slider.transform.Find("Handle Slide Area"))
        handle->gameObject.SetActive(false);
    if (Transform* fill = slider.transform.Find("Fill Area/Fill"))
        if (auto* image = fill->gameObject.GetComponent<Image>()) image->color = fillColor;
    if (auto* hit = slider.GetComponent<Image>()) hit->raycastTarget = false;
    return slider;
}

Button& LabelButton(Transform& parent, const std::string& name, const std::string& label,
                    const Vec2& size, const char* background, float fontSize) {
    Button& button = ui::CreateButton(parent, name, label, size, background);
    if (Transform* text = button.transform.Find("Label"))
        if (auto* caption = text->gameObject.GetComponent<Text>()) {
            // The requested size is the upper limit, so a long translation can only shrink the
            // text, down to half: 64 may fall to 32.
            caption->fontSize = fontSize;
            caption->resizeTextForBestFit = true;
            caption->resizeTextMaxSize = fontSize;
            caption->resizeTextMinSize = fontSize * 0.5f;
            LocalizedText::Attach(*caption, label);
        }
    return shell::Chunky(button);
}

Text& InkLabel(Transform& parent, const std::string& name, const std::string& phrase,
               float fontSize, const Vec2& size) {
    Text& label = shell::InkText(parent, name, phrase, fontSize, size);
    label.alignment = TextAnchor::MiddleCenter;
    LocalizedText::Attach(label, phrase);
    return label;
}

Text& WhiteLabel(Transform& parent, const std::string& name, const std::string& phrase,
                 float fontSize, const Vec2& size) {
    Text& label = shell::DisplayText(parent, name, phrase, fontSize, size);
    LocalizedText::Attach(label, phrase);
    return label;
}

// Starts empty and without a LocalizedText, so no phrase is tied to it. The text is centred on a
// single line, and a caller may change that afterwards, as the notification banner does with its
// left-aligned title and body.
Text& ValueText(Transform& parent, const std::string& name, float fontSize, const Vec2& size,
                bool onDark) {
    Text& label = onDark ? shell::DisplayText(parent, name, "", fontSize, size)
                         : shell::InkText(parent, name, "", fontSize, size);
    label.alignment = TextAnchor::MiddleCenter;
    label.wrap = false;
    return label;
}

Image& Icon(Transform& parent, const std::string& name, const char* sprite, const Vec2& size) {
    Image& image = ui::CreateImage(parent, name, shell::Art(sprite), size);
    // Keeps the sprite's proportions when `size` has a different shape.
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

}  // namespace zorvik::retention
