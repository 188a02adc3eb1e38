/*
 * Builds the shared pieces of the game's menus: backdrops, cards, two kinds of text, the logo and
 * animated buttons. The creating helpers attach new objects to the given parent and return a
 * reference, so the caller can go on adjusting the result. Colours come mostly from the UI theme,
 * and a card is drawn as a plain shape when the atlas has no art for it.
 */
#include "game/ui/shell_look.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/ui/button_animator.h"

namespace zorvik::shell {

namespace {

// The multiplier that turns `top` into `bottom` at the bottom edge of an image.
float Ratio(float bottom, float top) {
    // A top of 0.5 and a bottom of 0.25 give 0.5. A channel that is almost zero at the top would
    // make the division blow up, so it gets 1 and keeps its top value all the way down.
    return top > 1e-4f ? bottom / top : 1.0f;
}

}  // namespace

// The result can be null when the atlas has no such sprite, so callers need a fallback, as Card
// has.
const Sprite* Art(const char* name) {
    return SpriteAtlas::Default().Find(name);
}

RectTransform& RectOf(Component& widget) {
    return RectTransform::Ensure(widget.gameObject);
}

GameObject& PanelObject(Transform& parent, const std::string& name) {
    RectTransform& rect = ui::CreatePanel(parent, name);
    // The canvas group lets the whole panel be faded or blocked as one.
    rect.gameObject.AddComponent<CanvasGroup>();
    return rect.gameObject;
}

Image& Backdrop(Transform& parent, const Rgba& top, const Rgba& bottom) {
    Image& image = ui::CreateImage(parent, "Background", nullptr);
    image.rectTransform().Stretch();
    // The image colour is the top and the gradient multiplies it towards the bottom, so the bottom
    // colour has to be given as a ratio. The alpha factor of 1 keeps the top's opacity throughout;
    // the alpha of the bottom colour is not used.
    image.color = top;
    image.gradientBottom = {Ratio(bottom.r, top.r), Ratio(bottom.g, top.g), Ratio(bottom.b, top.b),
                            1};
    return image;
}

Image& Veil(Transform& parent) {
    Image& image = ui::CreateImage(parent, "Veil", nullptr);
    image.rectTransform().Stretch();
    image.color = ui::theme::kInk.WithAlpha(0.6f);
    return image;
}

Image& Card(Transform& parent, const std::string& name, const Vec2& size) {
    // A soft shadow under the card, drawn first.
    Image& shadow = ui::CreateRoundedImage(parent, name + " Shadow", size, Rgba::Black(), 60);
    // The shadow is a sibling of the card, not its child, and only the card is returned. Code that
    // later moves, resizes or hides the card must treat the shadow separately.
    shadow.color = ui::theme::kInk.WithAlpha(0.35f);
    shadow.rectTransform().SetAnchoredPosition({0, -18});
    shadow.raycastTarget = false;
    Image& card = ui::CreateImage(parent, name, Art(ui::theme::kPanel), size);
    card.preserveAspect = false;
    // Slicing stretches the art without distorting its corners. Without art, a bordered rounded
    // rectangle in theme colours takes its place.
    if (card.sprite) {
        card.type = Image::Type::Sliced;
    } else {
        card.shape = Image::Shape::RoundedRectangle;
        card.cornerRadius = 56;
        card.color = ui::theme::kCream;
        card.borderWidth = 6;
        card.borderColor = ui::theme::kInk;
    }
    return card;
}

Text& DisplayText(Transform& parent, const std::string& name, const std::string& text,
                  float fontSize, const Vec2& size) {
    Text& label = ui::CreateText(parent, name, text, fontSize, size);
    label.color = Rgba::White();
    // Outline and shadow grow with the font: size 100 gives an outline of 6 and a shadow 7 lower.
    // Below size 50 the outline stays at 3 so that it remains visible.
    label.outlineWidth = std::max(3.0f, fontSize * 0.06f);
    label.outlineColor = ui::theme::kInk;
    label.shadowOffset = {0, -fontSize * 0.07f};
    label.shadowColor = ui::theme::kInk.WithAlpha(0.55f);
    label.shadowSoftness = 4;
    label.raycastTarget = false;
    // The label stays on one line, and text too wide for its box shrinks instead, down to 40% of
    // the asked size: 100 may become 40.
    label.wrap = false;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = fontSize * 0.4f;
    label.resizeTextMaxSize = fontSize;
    return label;
}

Text& InkText(Transform& parent, const std::string& name, const std::string& text, float fontSize,
              const Vec2& size) {
    Text& label = ui::CreateText(parent, name, text, fontSize, size);
    label.color = ui::theme::kInk;
    label.raycastTarget = false;
    return label;
}

// Every length is multiplied by the scale while the angles are not, so the logo keeps its
// proportions: at 0.5 a block is 75 wide and still tipped by the same angle. The one exception is
// the title's outline, which has a minimum width.
RectTransform& Logo(Transform& parent, const std::string& title, const Vec2& offset, float scale) {
    RectTransform& logo = ui::CreateRect(parent, "Logo", Vec2(900, 520) * scale);
    logo.SetAnchoredPosition(offset);
    // Three blocks, tipped this way and that like a stack about to tumble.
    const Rgba colors[] = {ui::theme::kGreen, ui::theme::kOrange, ui::theme::kRed};
    const float angles[] = {-12, 6, 16};
    const Vec2 places[] = {{-170, 150}, {0, 185}, {170, 140}};
    for (int i = 0; i < 3; ++i) {
        const float side = 150 * scale;
        Image& block =
            ui::CreateRoundedImage(logo.transform, "Block", {side, side}, colors[i], side * 0.22f);
        block.borderWidth = 7 * scale;
        block.borderColor = ui::theme::kInk;
        // Darkens each block towards its lower edge, to 80% of its red and green and 85% of its
        // blue.
        block.gradientBottom = {0.8f, 0.8f, 0.85f, 1};
        block.raycastTarget = false;
        block.rectTransform().SetAnchoredPosition(places[i] * scale);
        block.transform.SetLocalEulerAngles({0, 0, angles[i]});
    }
    // Created after the blocks, so the title is drawn over them where they meet.
    Text& name = DisplayText(logo.transform, "Title", title, 220 * scale, Vec2(900, 260) * scale);
    name.rectTransform().SetAnchoredPosition(Vec2(0, -90) * scale);
    return logo;
}

// Adds an animator on each call without looking for an existing one, so call it once per button.
// The same button comes back, which lets the call wrap the one that creates it.
Button& Chunky(Button& button) {
    button.gameObject.AddComponent<ButtonAnimator>();
    return button;
}

}  // namespace zorvik::shell
