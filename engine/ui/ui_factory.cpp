/*
 * Builds each widget as a small tree of game objects, with the components already pointing at one
 * another. CreateCanvas makes a root object; the other builders hang theirs under a parent through
 * Child, and the ones with a fixed size also pass through CreateRect, which centres them. The
 * composite widgets reuse the simple builders for their parts, then overwrite the anchors where a
 * part belongs elsewhere. Art comes from the default sprite atlas, and buttons and check marks
 * have drawn shapes to fall back on when a sprite is absent.
 */
#include "engine/ui/ui_factory.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/mask.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/vertical_layout_group.h"

namespace zorvik::ui {

namespace {

// The scene is taken from the parent, so a widget is created in the same scene as the object it
// hangs under.
GameObject& Child(Transform& parent, const std::string& name) {
    return parent.gameObject.scene.CreateGameObject(name, &parent);
}

// Matches on the text of the name. Every name not listed here ends at green, which covers
// kButtonGreen itself and the empty name CreateButton passes for a null background.
Rgba FallbackColor(const std::string& sprite) {
    if (sprite == theme::kButtonBlue) return theme::kBlue;
    if (sprite == theme::kButtonOrange) return theme::kOrange;
    if (sprite == theme::kButtonRed) return theme::kRed;
    if (sprite == theme::kButtonGrey) return Rgba::Hex(0xb9b6c8);
    return theme::kGreen;
}

// A nine-sliced sprite when the atlas has it, else a rounded shape in `color`.
void Background(Image& image, const char* sprite, const Rgba& color, float radius) {
    // A null name skips the lookup and goes straight to the drawn shape. When the sprite is found,
    // `color` and `radius` are not used, so the art keeps the image's own colour.
    if (const Sprite* found = sprite ? SpriteAtlas::Default().Find(sprite) : nullptr) {
        image.sprite = found;
        image.type = Image::Type::Sliced;
        return;
    }
    image.shape = Image::Shape::RoundedRectangle;
    image.cornerRadius = radius;
    image.color = color;
    image.borderWidth = 5;
    image.borderColor = theme::kInk;
}

// Fills the parent but for a margin of 16 at the sides and 8 above and below, so the label follows
// when the parent is resized.
Text& Label(Transform& parent, const std::string& text, float size, const Rgba& color) {
    GameObject& object = Child(parent, "Label");
    RectTransform::Ensure(object).Stretch({16, 8}, {16, 8});
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    // The label has to stay on one line, so a long one gets smaller instead: best fit may choose a
    // size from 18 up to `size`.
    label.wrap = false;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 18;
    label.resizeTextMaxSize = size;
    return label;
}

}  // namespace

Canvas& CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = scene.CreateGameObject(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<CanvasScaler>();
    // Comes after the sorting order and the scaler are in place, so the geometry is worked out
    // with both present before the caller adds children.
    canvas.UpdateGeometry();
    return canvas;
}

RectTransform& CreatePanel(Transform& parent, const std::string& name) {
    RectTransform& rect = RectTransform::Ensure(Child(parent, name));
    rect.Stretch();
    return rect;
}

// Both anchors sit at the parent's middle, so the size stays fixed when the parent grows. Callers
// needing another anchor call Place, Set or Stretch on the result, which replaces this placement.
RectTransform& CreateRect(Transform& parent, const std::string& name, const Vec2& size) {
    RectTransform& rect = RectTransform::Ensure(Child(parent, name));
    rect.Place({0.5f, 0.5f}, size);
    return rect;
}

Image& CreateImage(Transform& parent, const std::string& name, const Sprite* sprite,
                   const Vec2& size) {
    GameObject& object = CreateRect(parent, name, size).gameObject;
    Image& image = object.AddComponent<Image>();
    image.sprite = sprite;
    // A null sprite is allowed: the image then has no art whose proportions matter and fills the
    // whole of `size`. The builders below use this to make plain shapes.
    image.preserveAspect = sprite != nullptr;
    return image;
}

Image& CreateRoundedImage(Transform& parent, const std::string& name, const Vec2& size,
                          const Rgba& color, float radius) {
    Image& image = CreateImage(parent, name, nullptr, size);
    image.shape = Image::Shape::RoundedRectangle;
    image.cornerRadius = radius;
    image.color = color;
    return image;
}

Text& CreateText(Transform& parent, const std::string& name, const std::string& text,
                 float fontSize, const Vec2& size) {
    GameObject& object = CreateRect(parent, name, size).gameObject;
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = theme::kInk;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

Button& CreateButton(Transform& parent, const std::string& name, const std::string& label,
                     const Vec2& size, const char* background) {
    Image& image = CreateImage(parent, name, nullptr, size);
    // The corner radius follows the height: 140 high gives 49. A null `background` is swapped for
    // an empty name because a std::string must not be built from a null pointer.
    Background(image, background, FallbackColor(background ? background : ""), size.y * 0.35f);
    Button& button = image.gameObject.AddComponent<Button>();
    // The label hangs under the image that carries the button, at 0.42 of the height: 58.8 for a
    // button 140 high.
    Text& text = Label(image.transform, label, size.y * 0.42f, Rgba::White());
    text.outlineWidth = 4;
    text.outlineColor = theme::kInk;
    text.shadowOffset = {0, -5};
    text.shadowColor = theme::kInk.WithAlpha(0.6f);
    return button;
}

Button& CreateIconButton(Transform& parent, const std::string& name, const Sprite* icon,
                         float diameter, const Rgba& color) {
    Image& circle = CreateImage(parent, name, nullptr, {diameter, diameter});
    circle.shape = Image::Shape::Circle;
    circle.color = color;
    circle.gradientBottom = {0.82f, 0.82f, 0.9f, 1};
    circle.borderWidth = 6;
    circle.borderColor = theme::kInk;
    Button& button = circle.gameObject.AddComponent<Button>();
    Image& picture =
        CreateImage(circle.transform, "Icon", icon, {diameter * 0.62f, diameter * 0.62f});
    // The icon lies on top of the circle, so it must let the touch through to the circle, which
    // carries the button.
    picture.raycastTarget = false;
    return button;
}

Toggle& CreateToggle(Transform& parent, const std::string& name, const std::string& label,
                     const Vec2& size) {
    RectTransform& root = CreateRect(parent, name, size);
    const float box = size.y * 0.8f;
    Image& background =
        CreateRoundedImage(root.transform, "Background", {box, box}, theme::kWhite, box * 0.25f);
    // Moves the box from the row's centre to its left end. In a row 100 high the box is 80 wide
    // and its centre is 40 from the left edge, so it starts exactly at that edge.
    background.rectTransform().Place({0, 0.5f}, {box, box}, {box * 0.5f, 0});
    background.borderWidth = 5;
    background.borderColor = theme::kInk;
    Image& check = CreateImage(background.transform, "Checkmark",
                               SpriteAtlas::Default().Find("check"), {box * 0.8f, box * 0.8f});
    // Without check art the mark becomes a green rounded square, made smaller (0.55 of the box,
    // not 0.8) so that it reads as a filling inside the border.
    if (!check.sprite) {
        check.shape = Image::Shape::RoundedRectangle;
        check.cornerRadius = box * 0.15f;
        check.color = theme::kGreen;
        check.rectTransform().SetSizeDelta({box * 0.55f, box * 0.55f});
    }
    check.raycastTarget = false;
    Text& text = CreateText(root.transform, "Label", label, size.y * 0.45f);
    // Stretches over the row, then gives up room for the box. With a box of 80 the width shrinks
    // by 96 and the centre moves right by 48, so the text starts 96 from the left and still ends
    // at the row's right edge.
    text.rectTransform().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {box * 0.6f, 0}, {-box * 1.2f, 0});
    text.alignment = TextAnchor::MiddleLeft;
    text.wrap = false;
    // The whole row takes the tap, not only the box.
    Image& hit = root.gameObject.AddComponent<Image>();
    hit.color = Rgba::Clear();
    Toggle& toggle = root.gameObject.AddComponent<Toggle>();
    // The box is the target graphic because the image on the root is transparent and could not
    // show a change of state.
    toggle.targetGraphic = &background;
    toggle.graphic = &check;
    return toggle;
}

Slider& CreateSlider(Transform& parent, const std::string& name, const Vec2& size) {
    RectTransform& root = CreateRect(parent, name, size);
    const float h = size.y;
    Image& track = CreateRoundedImage(root.transform, "Background", size, theme::kTrack, h * 0.5f);
    track.rectTransform().Stretch();
    RectTransform& fillArea = CreatePanel(root.transform, "Fill Area");
    Image& fill = CreateRoundedImage(fillArea.transform, "Fill", size, theme::kGreen, h * 0.5f);
    fill.gradientBottom = {0.75f, 0.85f, 0.75f, 1};
    // Pinned to the left edge at full height with no width, replacing the size given above. The
    // slider gets this rectangle as fillRect and sets its extent from there.
    fill.rectTransform().Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill.raycastTarget = false;
    RectTransform& slide = CreatePanel(root.transform, "Handle Slide Area");
    // Shortens the handle's path by half the height at each end. For a slider of 600 by 56 the
    // knob's centre travels from 28 to 572, and the 84 wide knob reaches 14 past either end.
    slide.Stretch({h * 0.5f, 0}, {h * 0.5f, 0});
    const float knob = h * 1.5f;
    Image& handle = CreateImage(slide.transform, "Handle", nullptr, {knob, knob});
    handle.shape = Image::Shape::Circle;
    handle.color = theme::kWhite;
    handle.borderWidth = 6;
    handle.borderColor = theme::kInk;
    // The height is stretched, so the size here is added to the area's own: 56 + (84 - 56) = 84,
    // equal to the width. Putting plain `knob` there would make the circle too tall.
    handle.rectTransform().Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {knob, knob - h});
    // A transparent track over the whole slider takes the finger anywhere along it.
    Image& hit = root.gameObject.AddComponent<Image>();
    hit.color = Rgba::Clear();
    Slider& slider = root.gameObject.AddComponent<Slider>();
    slider.fillRect = &fill.rectTransform();
    slider.handleRect = &handle.rectTransform();
    slider.targetGraphic = &handle;
    // Needs fillRect and handleRect set first; it brings both in line with the slider's starting
    // value.
    slider.UpdateVisuals();
    return slider;
}

Dropdown& CreateDropdown(Transform& parent, const std::string& name,
                         const std::vector<std::string>& options, const Vec2& size) {
    Image& box = CreateRoundedImage(parent, name, size, theme::kWhite, size.y * 0.3f);
    box.borderWidth = 5;
    box.borderColor = theme::kInk;
    Dropdown& dropdown = box.gameObject.AddComponent<Dropdown>();
    Text& caption = CreateText(box.transform, "Label", "", size.y * 0.42f);
    // Keeps a square as wide as the box is high free on the right, so a long caption stops before
    // the arrow, which is centred in that square.
    caption.rectTransform().Stretch({30, 0}, {size.y, 0});
    caption.alignment = TextAnchor::MiddleLeft;
    caption.wrap = false;
    Image& arrow = CreateImage(box.transform, "Arrow", SpriteAtlas::Default().Find("arrow"),
                               {size.y * 0.45f, size.y * 0.45f});
    arrow.rectTransform().Place({1, 0.5f}, {size.y * 0.45f, size.y * 0.45f}, {-size.y * 0.5f, 0});
    arrow.transform.SetLocalEulerAngles({0, 0, -90});  // the arrow art points right
    arrow.raycastTarget = false;
    dropdown.captionText = &caption;
    dropdown.checkSprite = SpriteAtlas::Default().Find("check");
    // The caption and check sprite are connected before the options go in, so the dropdown already
    // has its parts when its list changes.
    dropdown.AddOptions(options);
    return dropdown;
}

InputField& CreateInputField(Transform& parent, const std::string& name,
                             const std::string& placeholder, const Vec2& size) {
    Image& box = CreateRoundedImage(parent, name, size, theme::kWhite, size.y * 0.3f);
    box.borderWidth = 5;
    box.borderColor = theme::kInk;
    RectTransform& area = CreatePanel(box.transform, "Text Area");
    area.Stretch({30, 12}, {30, 12});
    // The hint and the typed text share the same area, font size and alignment, so typing starts
    // just where the hint stood.
    Text& hint = CreateText(area.transform, "Placeholder", placeholder, size.y * 0.42f);
    hint.rectTransform().Stretch();
    hint.alignment = TextAnchor::MiddleLeft;
    hint.wrap = false;
    hint.color = theme::kInkSoft.WithAlpha(0.6f);
    Text& text = CreateText(area.transform, "Text", "", size.y * 0.42f);
    text.rectTransform().Stretch();
    text.alignment = TextAnchor::MiddleLeft;
    text.wrap = false;
    // Sits on the box, not on the text, so the whole framed area belongs to the field, margins
    // included.
    InputField& field = box.gameObject.AddComponent<InputField>();
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

ScrollRect& CreateScrollView(Transform& parent, const std::string& name, const Vec2& size) {
    RectTransform& root = CreateRect(parent, name, size);
    Image& back = root.gameObject.AddComponent<Image>();
    back.color = Rgba::Clear();  // drags on empty space still scroll
    RectTransform& viewport = CreatePanel(root.transform, "Viewport");
    // The mask is on the viewport so that it clips the content below it, while the root above
    // stays outside the clipping.
    viewport.gameObject.AddComponent<Mask>();
    RectTransform& content = RectTransform::Ensure(Child(viewport.transform, "Content"));
    // Spans the viewport's width and hangs from its top edge. With the pivot at the top, added
    // rows make the content grow downwards and the first row stays put.
    content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    VerticalLayoutGroup& column = content.gameObject.AddComponent<VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    column.childControlHeight = true;
    ContentSizeFitter& fitter = content.gameObject.AddComponent<ContentSizeFitter>();
    // The layout group works out the height its children need and the fitter gives it to the
    // content, so the zero height set above is only a start.
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ScrollRect& scroll = root.gameObject.AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    return scroll;
}

}  // namespace zorvik::ui
