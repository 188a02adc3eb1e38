/*
 * Builds one scrolling screen of sample widgets. BuildGallery makes the canvas, background, safe
 * area and scroll view, then hands the scroll content to the section functions in turn, so their
 * call order is the order down the page. These open a card with Section and fill it mostly through
 * Row, which places widgets at the sizes they were created with. Heights inside a card travel as
 * preferred heights set by Height, because the card's column controls the heights of its children.
 */
#include "engine/ui/gallery.h"

#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_material.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/vertical_layout_group.h"

namespace zorvik::ui {

namespace {

// Shared by the bar's height and the scroll view's top inset, so the two meet without overlapping.
// The swatches' centres lie 96 down, half of 192, and need moving if this changes.
constexpr float kTitleHeight = 192;

// The sprite may be null; Section tests for that and draws a plain shape instead.
const Sprite* Find(const char* name) {
    return SpriteAtlas::Default().Find(name);
}

// Reuses a LayoutElement already on the object, so a second call changes the height instead of
// adding another component.
LayoutElement& Height(Component& part, float height) {
    auto* element = part.GetComponent<LayoutElement>();
    if (!element) element = &part.gameObject.AddComponent<LayoutElement>();
    element->preferredHeight = height;
    return *element;
}

// A row of fixed-size widgets, left to right.
RectTransform& Row(Transform& parent, const std::string& name, float height, float spacing = 24) {
    RectTransform& row = CreateRect(parent, name, {100, height});
    auto& group = row.gameObject.AddComponent<HorizontalLayoutGroup>();
    // With size control and forced expansion off on both axes, the group only positions its
    // children.
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.spacing = spacing;
    group.childAlignment = TextAnchor::MiddleLeft;
    // The card's column asks for a preferred height and does not read the rectangle's own, so the
    // height has to be stated here as well.
    Height(row, height);
    return row;
}

// A titled card of the scrolling column; widgets go into the returned card.
RectTransform& Section(Transform& content, const std::string& title) {
    // The header goes into the content beside the card, not inside it, so each section adds two
    // children to the content.
    Text& header = CreateText(content, title + " Title", title, 56);
    header.alignment = TextAnchor::LowerLeft;
    header.color = Rgba::White();
    header.outlineWidth = 5;
    header.outlineColor = theme::kInk;
    Height(header, 96);
    Image& card = CreateImage(content, title, Find(theme::kPanel), {100, 100});
    card.preserveAspect = false;
    card.type = Image::Type::Sliced;
    // Without the panel sprite there is nothing to slice, so the card becomes a rounded rectangle
    // in the theme's cream.
    if (!card.sprite) {
        card.shape = Image::Shape::RoundedRectangle;
        card.cornerRadius = 40;
        card.color = theme::kCream;
    }
    auto& column = card.gameObject.AddComponent<VerticalLayoutGroup>();
    column.padding = {36, 36, 36, 48};
    column.spacing = 28;
    // Each child gets its preferred height, and with expansion off no spare height is shared out
    // among them.
    column.childControlHeight = true;
    column.childForceExpandHeight = false;
    return card.rectTransform();
}

// The rows are sized to similar widths: the first takes 4 x 210 + 3 x 20 = 900 units, the second
// 420 + 280 + 150 + 2 x 20 = 890.
void Buttons(Transform& content) {
    RectTransform& card = Section(content, "Buttons");
    RectTransform& row = Row(card.transform, "Labelled", 140, 20);
    const char* backgrounds[] = {theme::kButtonGreen, theme::kButtonBlue, theme::kButtonOrange,
                                 theme::kButtonRed};
    const char* labels[] = {"PLAY", "SHOP", "SPIN", "QUIT"};
    // Labels and backgrounds are paired by index, so the bound must match the length of both
    // arrays: SHOP, at 1, gets the blue button.
    for (int i = 0; i < 4; ++i)
        CreateButton(row.transform, labels[i], labels[i], {210, 130}, backgrounds[i]);
    RectTransform& second = Row(card.transform, "More", 140, 20);
    CreateButton(second.transform, "Wide", "CONTINUE", {420, 130}, "button_purple");
    Button& off =
        CreateButton(second.transform, "Disabled", "LOCKED", {280, 130}, theme::kButtonGrey);
    off.interactable = false;
    Button& shiny = CreateButton(second.transform, "Shine", "x2", {150, 130}, theme::kButtonOrange);
    auto shine = UiMaterial::Create(UiMaterial::Effect::Shine);
    shine->SetFloat("_ShineWidth", 0.18f);
    shine->SetFloat("_ShinePower", 0.7f);
    shine->SetColor("_ShineColor", Rgba::White());
    // Only this button's image is given the material, so the animated values below leave the other
    // buttons alone.
    shiny.GetComponent<Image>()->material = shine;
    // The lambda holds its own copy of the pointer because it goes on running after this
    // function's local is gone. Linear easing keeps the sweep at an even speed.
    tween::Value(0.0f, 1.0f, 1.4f, [shine](float at) { shine->SetFloat("_ShineLocation", at); })
        .SetEase(Ease::Linear)
        .SetLoops(-1);

    RectTransform& icons = Row(card.transform, "Icons", 130, 16);
    const char* names[] = {"gear", "sound_on", "sound_off", "vibration_on",
                           "undo", "shuffle",  "restart"};
    const Rgba colors[] = {theme::kBlue,   theme::kGreen, theme::kRed,  theme::kPurple,
                           theme::kOrange, theme::kBlue,  theme::kGreen};
    // Each name is both the object's name and the atlas key, and takes the colour at the same
    // index. Seven icons of 112 with six gaps of 16 need 880 units.
    for (int i = 0; i < 7; ++i)
        CreateIconButton(icons.transform, names[i], Find(names[i]), 112, colors[i]);
}

void Choices(Transform& content) {
    RectTransform& card = Section(content, "Toggles and sliders");
    RectTransform& toggles = Row(card.transform, "Toggles", 100, 40);
    // Starting values are set without notifying, here and on the sliders and the dropdown, so
    // building the page does not report a change.
    CreateToggle(toggles.transform, "Sound", "Sound", {400, 90}).SetIsOnWithoutNotify(true);
    CreateToggle(toggles.transform, "Vibration", "Vibration", {400, 90});
    RectTransform& sliders = Row(card.transform, "Sliders", 100, 40);
    CreateSlider(sliders.transform, "Volume", {560, 56}).SetValueWithoutNotify(0.4f);
    Slider& progress = CreateSlider(sliders.transform, "Progress", {300, 44});
    // A slider that cannot be dragged and shows no handle serves as a progress bar.
    progress.interactable = false;
    progress.handleRect->gameObject.SetActive(false);
    progress.SetValueWithoutNotify(0.65f);

    RectTransform& fills = Row(card.transform, "Fills", 150, 40);
    Image& timer = CreateImage(fills.transform, "Timer", Find("circle"), {140, 140});
    timer.type = Image::Type::Filled;
    timer.fillMethod = Image::FillMethod::Radial360;
    timer.fillOrigin = Image::FillOrigin::Top;
    timer.color = theme::kOrange;
    tween::FillAmount(timer, 0.0f, 3.0f).SetEase(Ease::Linear).SetLoops(-1);
    Image& bar = CreateRoundedImage(fills.transform, "Bar", {420, 60}, theme::kBlue, 30);
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.7f;
    bar.gradientBottom = {0.7f, 0.8f, 0.95f, 1};
    Image& coin = CreateImage(fills.transform, "Coin", Find("coin"), {120, 120});
    // Yoyo runs the scale back down after each rise, so the coin does not jump between loops.
    tween::Scale(coin.transform, 1.15f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void Entry(Transform& content) {
    RectTransform& card = Section(content, "Dropdown and input");
    RectTransform& row = Row(card.transform, "Entry", 120, 40);
    // Options count from 0, so 1 selects "Mid".
    CreateDropdown(row.transform, "Quality", {"Low", "Mid", "High"}, {360, 110})
        .SetValueWithoutNotify(1);
    CreateInputField(row.transform, "Name", "Your name", {500, 110});
}

// The title and the paragraph are direct children of the card's column and need a Height each; the
// other two samples sit in a row, where the creation size counts.
void Texts(Transform& content) {
    RectTransform& card = Section(content, "Text");
    Text& title = CreateText(card.transform, "Title", "Level 12 Complete!", 84);
    title.color = theme::kYellow;
    title.outlineWidth = 7;
    title.outlineColor = theme::kInk;
    title.shadowOffset = {0, -9};
    title.shadowColor = theme::kInk.WithAlpha(0.7f);
    Height(title, 120);
    Text& body = CreateText(card.transform, "Paragraph",
                            "Tap a block to send it to the dock. Three of one colour pop! Clear "
                            "the ship before the dock fills up.",
                            44);
    body.alignment = TextAnchor::UpperLeft;
    Height(body, 170);
    RectTransform& row = Row(card.transform, "Fit", 110, 30);
    Image& box = CreateRoundedImage(row.transform, "Best Fit", {280, 100}, theme::kInk, 24);
    Text& fit = CreateText(box.transform, "Amount", "1,250,000", 80);
    // Insets of 16 and 8 on either side leave the text 248 by 84 units of the 280 by 100 box.
    fit.rectTransform().Stretch({16, 8}, {16, 8});
    fit.color = Rgba::White();
    // The font may shrink from 80 until the amount fits, and with wrapping off it has to fit on
    // one line.
    fit.resizeTextForBestFit = true;
    fit.resizeTextMaxSize = 80;
    fit.wrap = false;
    // Letters and signs outside ASCII show whether the font has glyphs for them.
    Text& accents =
        CreateText(row.transform, "Accents", "Größe · Café · ¡Hola! · 5 €", 44, {620, 100});
    accents.alignment = TextAnchor::MiddleLeft;
}

void Shapes(Transform& content) {
    RectTransform& card = Section(content, "Shapes");
    RectTransform& row = Row(card.transform, "Shapes", 150, 30);
    Image& rounded = CreateRoundedImage(row.transform, "Rounded", {210, 130}, theme::kGreen, 36);
    rounded.borderWidth = 7;
    rounded.borderColor = theme::kInk;
    rounded.gradientBottom = {0.65f, 0.8f, 0.65f, 1};
    // No sprite is passed here, so the outline comes from the image's shape alone.
    Image& circle = CreateImage(row.transform, "Circle", nullptr, {130, 130});
    circle.shape = Image::Shape::Circle;
    circle.color = theme::kYellow;
    circle.borderWidth = 7;
    circle.borderColor = theme::kInk;
    Image& pill = CreateImage(row.transform, "Pill", nullptr, {260, 80});
    pill.shape = Image::Shape::Circle;
    pill.color = theme::kPurple;
    Image& frame = CreateRoundedImage(row.transform, "Frame", {150, 130}, Rgba::White(), 20);
    frame.borderWidth = 10;
    frame.borderColor = theme::kRed;
}

void Layouts(Transform& content) {
    RectTransform& card = Section(content, "Layouts");
    RectTransform& row = Row(card.transform, "Stages", 100, 0);
    // Makes Stage, Link, Stage, Link, Stage: a link goes before each stage but the first. With a
    // spacing of 0 they touch and take 3 x 96 + 2 x 64 = 416 units.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            CreateImage(row.transform, "Link", Find("stage_link"), {64, 24}).type =
                Image::Type::Sliced;
        Image& frame = CreateImage(row.transform, "Stage", Find("stage_frame"), {96, 96});
        // The first two stages are filled and the last stays empty. The fill is a child of the
        // frame, so the row does not place it, and touches pass through it.
        if (i < 2)
            CreateImage(frame.transform, "Fill", Find("stage_fill"), {96, 96}).raycastTarget =
                false;
    }
    RectTransform& grid = CreateRect(card.transform, "Grid", {100, 100});
    auto& cells = grid.gameObject.AddComponent<GridLayoutGroup>();
    cells.cellSize = {110, 110};
    cells.spacing = {16, 16};
    cells.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    cells.constraintCount = 7;
    const Rgba palette[] = {theme::kRed,  theme::kOrange, theme::kYellow,     theme::kGreen,
                            theme::kBlue, theme::kPurple, Rgba::Hex(0xff7fc4)};
    // Fourteen tiles in seven columns make two rows. The palette repeats every seven tiles, so
    // tile 7 lies under tile 0 in the same red.
    for (int i = 0; i < 14; ++i) {
        Image& tile = CreateRoundedImage(grid.transform, "Tile", {110, 110}, palette[i % 7], 26);
        tile.gradientBottom = {0.8f, 0.8f, 0.85f, 1};
    }
    // Two rows of 110 and one gap of 16 come to 236. The sum is written out by hand and must
    // follow the tile count, cell size and spacing.
    Height(grid, 2 * 110 + 16);
}

// Makes one cell for each name in the atlas, so the section grows with the atlas and needs no list
// of its own.
void Icons(Transform& content) {
    RectTransform& card = Section(content, "Icons");
    RectTransform& grid = CreateRect(card.transform, "Atlas", {100, 100});
    auto& cells = grid.gameObject.AddComponent<GridLayoutGroup>();
    cells.cellSize = {140, 180};
    cells.spacing = {10, 14};
    cells.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    cells.constraintCount = 6;
    cells.childAlignment = TextAnchor::UpperCenter;
    const std::vector<std::string> names = SpriteAtlas::Default().Names();
    for (const std::string& name : names) {
        Image& cell = CreateImage(grid.transform, name, Find("tile"), {140, 180});
        cell.type = Image::Type::Sliced;
        cell.color = Rgba::White().WithAlpha(0.55f);
        Image& icon =
            CreateImage(cell.transform, "Icon", SpriteAtlas::Default().Find(name), {120, 120});
        // The icon's centre lies 70 below the cell's top edge, so it covers 10 to 130 of the
        // cell's 180 units.
        icon.rectTransform().Place({0.5f, 1}, {120, 120}, {0, -70});
        icon.raycastTarget = false;
        Text& label = CreateText(cell.transform, "Name", name, 24, {136, 34});
        // The label's centre lies 24 above the bottom edge, so it covers 7 to 41 from there and
        // clears the icon by 9 units.
        label.rectTransform().Place({0.5f, 0}, {136, 34}, {0, 24});
        label.wrap = false;
        // Long sprite names shrink from 24 down to 12 at the least, on a single line.
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = 12;
        label.resizeTextMaxSize = 24;
    }
    // Adding 5 before dividing by 6 rounds up, and both numbers must follow constraintCount. 13
    // names give 18 / 6 = 3 rows and a height of 3 x 180 + 2 x 14 = 568. An empty atlas gives 0
    // rows, where the test below keeps the gap count from becoming -1.
    const int rows = (int(names.size()) + 5) / 6;
    Height(grid, float(rows) * 180 + float(rows > 0 ? rows - 1 : 0) * 14);
}

void TitleBar(Transform& safe) {
    Image& bar = CreateRoundedImage(safe, "Title Bar", {100, kTitleHeight}, theme::kInk, 0);
    // Anchored along the whole top edge with the pivot at the top, so the width follows the parent
    // while the height stays fixed.
    bar.rectTransform().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTitleHeight});
    Text& title = CreateText(bar.transform, "Title", "Zorvik UI", 72);
    // The wide right inset keeps the title away from the end of the bar where the swatches go.
    title.rectTransform().Stretch({40, 0}, {340, 0});
    title.alignment = TextAnchor::MiddleLeft;
    title.color = theme::kYellow;
    title.shadowOffset = {0, -6};
    for (const GallerySwatch& swatch : kGallerySwatches) {
        Image& box = CreateImage(bar.transform, "Swatch", nullptr, {64, 64});
        // The offsets count downwards while y runs upwards, hence the minus. They are applied from
        // the bar's top left, so that corner must coincide with the canvas's for them to hold as
        // canvas positions.
        box.rectTransform().Place({0, 1}, {64, 64}, {swatch.fromTopLeft.x, -swatch.fromTopLeft.y});
        box.color = swatch.color;
    }
}

}  // namespace

// Makes Section reachable from outside the unnamed namespace, so a GalleryExtras callback can
// build matching cards.
RectTransform& GallerySection(Transform& content, const std::string& title) {
    return Section(content, title);
}

Canvas& BuildGallery(Scene& scene, const GalleryExtras& extras) {
    Canvas& canvas = CreateCanvas(scene, "Gallery");
    // The background hangs on the canvas and not on the safe area, so it also covers the margins
    // that the safe area leaves out.
    Image& sky = CreateImage(canvas.transform, "Background", nullptr, {100, 100});
    sky.rectTransform().Stretch();
    sky.color = theme::kSky;
    sky.gradientBottom = {0.55f, 0.75f, 1.0f, 1};
    sky.raycastTarget = false;
    RectTransform& safe = CreatePanel(canvas.transform, "Safe Area");
    safe.gameObject.AddComponent<SafeAreaFitter>();

    ScrollRect& scroll = CreateScrollView(safe.transform, "Scroll", {100, 100});
    RectTransform::Of(scroll.transform)->Stretch({0, 0}, {0, kTitleHeight});
    // The group is expected to exist already on the content that CreateScrollView made; only its
    // padding and spacing are changed.
    auto* column = scroll.content->GetComponent<VerticalLayoutGroup>();
    column->padding = {40, 40, 24, 120};
    column->spacing = 12;
    Transform& content = scroll.content->transform;
    Buttons(content);
    Choices(content);
    Entry(content);
    Texts(content);
    Shapes(content);
    Layouts(content);
    Icons(content);
    // Calling an empty std::function throws, and empty is the default argument, so it is tested
    // first.
    if (extras) extras(content);
    TitleBar(safe.transform);
    return canvas;
}

}  // namespace zorvik::ui
