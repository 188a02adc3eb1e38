/*
 * Builds the shared HUD widgets by calling the engine's UI factory and then applying the game's
 * own sizes, colours and outlines. The pieces nest: PowerButton is made of RoundButton, Caption
 * and PriceTag, and Ribbon of Card and Caption, so a change to a small piece reaches the larger
 * ones. Pictures are looked up by name through FindSprite, and Card and PriceTag draw a shape of
 * their own where it finds none. Inside Ribbon and PriceTag the parts are fractions of the given
 * size, so they scale with it.
 */
#include "game/ui/hud_widgets.h"

#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/ui/button_animator.h"

namespace zorvik::hud {

namespace {

namespace theme = ui::theme;

void Outline(Text& text, float width) {
    text.outlineWidth = width;
    text.outlineColor = theme::kInk;
    text.shadowOffset = {0, -width * 1.2f};
    text.shadowColor = theme::kInk.WithAlpha(0.55f);
}

// Labels keep to one line and shrink to fit rather than spill.
void FitOneLine(Text& text, float size) {
    // Best fit may go down to 45% of the asked size: a 40-unit label shrinks to 18 at the least.
    text.wrap = false;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = size * 0.45f;
    text.resizeTextMaxSize = size;
}

}  // namespace

// An empty name gives null without asking the atlas, so it is a plain way to ask for no picture.
const Sprite* FindSprite(const std::string& name) {
    return name.empty() ? nullptr : SpriteAtlas::Default().Get(name);
}

// Passes the element's present size back in, so a size must be set before this is called.
RectTransform& Place(RectTransform& rect, const Vec2& anchor, const Vec2& position) {
    rect.Place(anchor, rect.Size(), position);
    return rect;
}

Image& Backdrop(Transform& parent, float alpha) {
    GameObject& object = parent.gameObject.scene.CreateGameObject("Backdrop", &parent);
    RectTransform::Ensure(object).Stretch();
    Image& image = object.AddComponent<Image>();
    image.color = theme::kInk.WithAlpha(alpha);
    return image;
}

Image& Card(Transform& parent, const std::string& name, const std::string& sprite, const Vec2& size,
            const Rgba& fallback) {
    Image& card = ui::CreateImage(parent, name, FindSprite(sprite), size);
    // The picture has to fill the asked size, whatever its own proportions.
    card.preserveAspect = false;
    if (card.sprite) {
        // Without a border there are no fixed corners to slice, so the whole picture is stretched.
        card.type = card.sprite->HasBorder() ? Image::Type::Sliced : Image::Type::Simple;
    } else {
        card.shape = Image::Shape::RoundedRectangle;
        card.cornerRadius = 48;
        card.color = fallback;
        card.borderWidth = 6;
        card.borderColor = theme::kInk;
    }
    return card;
}

Text& Caption(Transform& parent, const std::string& name, const std::string& text, float size,
              const Vec2& box, const Rgba& color) {
    Text& caption = ui::CreateText(parent, name, text, size, box);
    caption.color = color;
    // Captions sit on buttons and cards, and must not catch the touches meant for those.
    caption.raycastTarget = false;
    Outline(caption, size * 0.09f);
    FitOneLine(caption, size);
    return caption;
}

Image& Ribbon(Transform& parent, const std::string& name, const std::string& sprite,
              const std::string& text, const Vec2& size) {
    Image& ribbon = Card(parent, name, sprite, size, theme::kRed);
    ribbon.raycastTarget = false;
    // For a 600 by 150 ribbon the letters are 60 high in a box of 372 by 90, raised 7.5 above the
    // middle.
    Text& label =
        Caption(ribbon.transform, "Label", text, size.y * 0.4f, {size.x * 0.62f, size.y * 0.6f});
    Place(label.rectTransform(), {0.5f, 0.5f}, {0, size.y * 0.05f});
    return ribbon;
}

Image& PriceTag(Transform& parent, const std::string& name, const std::string& coinSprite,
                const std::string& amount, const Vec2& size) {
    // A corner radius of half the height makes the ends full half circles.
    Image& pill = ui::CreateRoundedImage(parent, name, size, theme::kInk, size.y * 0.5f);
    pill.raycastTarget = false;
    pill.borderWidth = 4;
    pill.borderColor = theme::kWhite.WithAlpha(0.9f);
    const float coin = size.y * 0.95f;
    Image& icon = ui::CreateImage(pill.transform, "Coin", FindSprite(coinSprite), {coin, coin});
    icon.raycastTarget = false;
    if (!icon.sprite) {
        icon.shape = Image::Shape::Circle;
        icon.color = theme::kYellow;
    }
    // For a 150 by 58 tag the coin is 55.1 across and placed 19.3 in from the left edge; the
    // amount gets the remaining 94.9 of width and moves 16.5 right to clear the coin.
    Place(icon.rectTransform(), {0, 0.5f}, {coin * 0.35f, 0});
    Text& label =
        Caption(pill.transform, "Amount", amount, size.y * 0.62f, {size.x - coin, size.y});
    Place(label.rectTransform(), {0.5f, 0.5f}, {coin * 0.3f, 0});
    return pill;
}

Button& PowerButton(Transform& parent, const std::string& name, const std::string& iconSprite,
                    const Rgba& color, const std::string& caption, int price,
                    const std::string& coinSprite) {
    constexpr float kDiameter = 190;
    // RoundButton already adds the ButtonAnimator, so none is added here.
    Button& button = RoundButton(parent, name, iconSprite, kDiameter, color);
    Text& label = Caption(button.transform, "Name", caption, 40, {260, 56});
    Place(label.rectTransform(), {0.5f, 1}, {0, 34});
    Image& tag = PriceTag(button.transform, "Price", coinSprite, std::to_string(price), {150, 58});
    Place(tag.rectTransform(), {0.5f, 0}, {0, -6});
    return button;
}

Button& WideButton(Transform& parent, const std::string& name, const std::string& label,
                   const Vec2& size, const char* background) {
    Button& button = ui::CreateButton(parent, name, label, size, background);
    button.gameObject.AddComponent<ButtonAnimator>();
    return button;
}

Button& RoundButton(Transform& parent, const std::string& name, const std::string& iconSprite,
                    float diameter, const Rgba& color) {
    Button& button = ui::CreateIconButton(parent, name, FindSprite(iconSprite), diameter, color);
    button.gameObject.AddComponent<ButtonAnimator>();
    return button;
}

}  // namespace zorvik::hud
