// The profile editor: a preview row of the player, three tab buttons, the name field, the avatar
// and flag grids, and the apply button.

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/leaderboard/leaderboard_builder.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;

constexpr float kCardWidth = 960;
constexpr float kCardHeight = 1600;
// The tabs' bodies share one area between the tab buttons and the apply button.
constexpr float kAreaTop = 250;
// Both edges are measured from the card's centre, with up as positive, so the area is 250 + 600 =
// 850 high.
constexpr float kAreaBottom = -600;

// A choice of the grid: the picture on a light tile, and a ring with a tick as the marker.
CountryButton& ChoiceButton(Scene& scene, Transform* parent, const Vec2& size,
                            const Vec2& picture) {
    GameObject& object = scene.CreateGameObject("Choice", parent);
    RectTransform::Ensure(object).SetSizeDelta(size);
    Image& tile = object.AddComponent<Image>();
    tile.shape = Image::Shape::RoundedRectangle;
    tile.cornerRadius = 28;
    tile.color = theme::kWhite;
    tile.borderWidth = 4;
    tile.borderColor = theme::kInk.WithAlpha(0.25f);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &tile;
    Image& icon = ui::CreateImage(object.transform, "Icon", nullptr, picture);
    icon.preserveAspect = true;
    // The picture lets presses through to the tile, which is the button's target graphic; the ring
    // and the tick do the same.
    icon.raycastTarget = false;

    // The ring is 8 larger each way, 4 per side: a 190 by 190 tile gets a 198 by 198 ring, and the
    // corner radius grows by the same 4, from 28 to 32. Its clear fill leaves the picture visible.
    Image& ring =
        ui::CreateRoundedImage(object.transform, "Selected", size + Vec2(8, 8), Rgba::Clear(), 32);
    ring.borderWidth = 10;
    ring.borderColor = theme::kGreen;
    ring.raycastTarget = false;
    // A child of the ring, so it shows and hides with it and CountryButton has a single object to
    // switch.
    Image& tick = ui::CreateImage(ring.transform, "Tick", shell::Art("check"), {56, 56});
    tick.rectTransform().Place({1, 1}, {56, 56}, {-14, -14});
    tick.raycastTarget = false;

    CountryButton& choice = object.AddComponent<CountryButton>();
    choice.button = &button;
    choice.icon = &icon;
    choice.selected = &ring.gameObject;
    return choice;
}

// A tab: its object holds the component; its body is the content that opens and closes.
template <class Tab>
Tab& TabObject(Transform& card, const char* name, bool open) {
    RectTransform& tab = ui::CreatePanel(card, name);
    // The offsets turn the centre-based edges into distances from the card's borders: 800 - 600 =
    // 200 from the bottom and 800 - 250 = 550 from the top. With 40 at each side this leaves 880
    // by 850.
    tab.SetOffsetMin({40, kCardHeight * 0.5f + kAreaBottom});
    tab.SetOffsetMax({-40, -(kCardHeight * 0.5f - kAreaTop)});
    RectTransform& body = ui::CreatePanel(tab.transform, "Content");
    // Only the body is switched, so the tab object and its component stay active while the tab is
    // closed.
    body.gameObject.SetActive(open);
    Tab& component = tab.gameObject.AddComponent<Tab>();
    component.content = &body;
    return component;
}

GridLayoutGroup& Grid(RectTransform& body, const Vec2& cell, const Vec2& spacing, int columns) {
    GridLayoutGroup& grid = body.gameObject.AddComponent<GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = TextAnchor::UpperCenter;
    return grid;
}

Button& TabButton(Transform& card, const char* name, const std::string& label, float x) {
    Button& button = ui::CreateButton(card, name, label, {270, 120}, theme::kButtonBlue);
    // At y 380 and 120 high, the button spans 320 to 440. Its marker at 294 covers 286 to 302,
    // clear of the tab area, which begins at 250.
    shell::RectOf(button).SetAnchoredPosition({x, 380});
    // The label is both the button's first text and what LocalizedText is given, so rewording it
    // changes both.
    LocalizedText::AttachToLabel(button, label);
    return shell::Chunky(button);
}

// A short bar under a tab button, lit while its tab is open.
GameObject* TabMarker(Transform& card, const char* name, float x) {
    Image& bar = ui::CreateRoundedImage(card, name, {150, 16}, theme::kOrange, 8);
    bar.rectTransform().SetAnchoredPosition({x, 294});
    bar.borderWidth = 4;
    bar.borderColor = theme::kInk;
    bar.raycastTarget = false;
    return &bar.gameObject;
}

NameSelectionPanel& NameTab(Transform& card, const LeaderboardContent& content) {
    NameSelectionPanel& tab = TabObject<NameSelectionPanel>(card, "NameTab", true);
    Transform& body = tab.content->transform;
    Text& title = shell::InkText(body, "Title", "Name", 60, {760, 90});
    // Positions here count from the centre of the tab area, which lies at (250 - 600) / 2 = -175
    // on the card; the title at 300 therefore sits at 125 on the card.
    title.rectTransform().SetAnchoredPosition({0, 300});
    LocalizedText::Attach(title, "Name");
    InputField& field = ui::CreateInputField(body, "NameField", "", {760, 150});
    shell::RectOf(field).SetAnchoredPosition({0, 160});
    field.characterLimit = content.nameCharacterLimit;
    field.keyboardType = OnScreenKeyboard::Type::Name;
    Text& hint = shell::InkText(body, "Hint", "Tap the field to type your name", 40, {760, 80});
    hint.color = theme::kInkSoft;
    hint.rectTransform().SetAnchoredPosition({0, 30});
    LocalizedText::Attach(hint, "Tap the field to type your name");
    tab.inputField = &field;
    return tab;
}

template <class Tab>
Tab& PictureTab(Transform& card, const char* name, const LeaderboardData& data, const Vec2& cell,
                const Vec2& picture, const Vec2& spacing, int columns) {
    Tab& tab = TabObject<Tab>(card, name, false);
    Grid(*tab.content, cell, spacing, columns);
    // The tab keeps the address, so the data has to outlive it.
    tab.leaderboardData = &data;
    // Holds a function that builds one choice when called. It copies cell and picture because both
    // refer to temporaries of the call in BuildCustomizationPanel, which are gone by the time a
    // later call runs.
    tab.countryButton =
        Template<CountryButton>([cell, picture](Scene& scene, Transform* parent) -> CountryButton& {
            return ChoiceButton(scene, parent, cell, picture);
        });
    return tab;
}

}  // namespace

// Builds the whole editor and wires its parts together. The content is read only while building,
// but the tabs keep the addresses of data and playerRow, so both must live as long as the editor.
CustomizationPanelController& BuildCustomizationPanel(Transform& parent,
                                                      const LeaderboardContent& content,
                                                      const LeaderboardData& data,
                                                      LeaderboardItem& playerRow) {
    GameObject& object = shell::PanelObject(parent, "CustomizationPanel");
    shell::Veil(object.transform);
    Image& card = shell::Card(object.transform, "Card", {kCardWidth, kCardHeight});
    Transform& at = card.transform;
    Image& header = ui::CreateRoundedImage(at, "Header", {620, 150}, theme::kPurple, 50);
    // Centred on the card's top edge, so half of its 150 height, 75, stands out above the card.
    header.rectTransform().SetAnchoredPosition({0, kCardHeight * 0.5f});
    header.borderWidth = 6;
    header.borderColor = theme::kInk;
    LocalizedText::Attach(shell::DisplayText(header.transform, "Title", "Profile", 84, {560, 130}),
                          "Profile");

    // The player as the board will show them; rank and points are the board's business.
    LeaderboardItem& preview = BuildLeaderboardRow(at, "PreviewRow", data, true);
    preview.transform.SetLocalPosition({0, 580, 0});
    // The loop takes pointers to the row's own references because Reset has to change them. With
    // the references dropped, these parts are absent for the row's code, not merely hidden. Both
    // texts must exist, as neither is tested.
    for (Ref<Text>* part : {&preview.rankText, &preview.pointText}) {
        (*part)->gameObject.SetActive(false);
        part->Reset();
    }
    preview.rankImage->gameObject.SetActive(false);
    preview.rankImage.Reset();
    if (Transform* pointIcon = preview.transform.Find("PointIcon"))
        pointIcon->gameObject.SetActive(false);

    CustomizationPanelController& editor = object.AddComponent<CustomizationPanelController>();
    // Buttons 270 wide and 290 apart leave gaps of 20. Each marker below repeats its button's x,
    // so the two must be moved together.
    editor.nameButton = &TabButton(at, "NameButton", "Name", -290);
    editor.iconButton = &TabButton(at, "AvatarButton", "Avatar", 0);
    editor.flagButton = &TabButton(at, "FlagButton", "Country", 290);
    editor.nameMarker = TabMarker(at, "NameMarker", -290);
    editor.iconMarker = TabMarker(at, "AvatarMarker", 0);
    editor.flagMarker = TabMarker(at, "FlagMarker", 290);

    NameSelectionPanel& name = NameTab(at, content);
    // Four columns take 4 * 190 + 3 * 22 = 826 of the area's 880 width. Four rows take the same
    // 826 of its 850 height, so 16 avatars fit.
    IconSelectionPanel& icons =
        PictureTab<IconSelectionPanel>(at, "AvatarTab", data, {190, 190}, {160, 160}, {22, 22}, 4);
    // Five columns take 5 * 150 + 4 * 16 = 814 of the width, and seven rows take 7 * 104 + 6 * 12
    // = 800 of the height, so 35 flags fit.
    CountrySelectionPanel& flags =
        PictureTab<CountrySelectionPanel>(at, "FlagTab", data, {150, 104}, {120, 80}, {16, 12}, 5);
    // The three tabs share the same two rows, so name, avatar and flag come together on one
    // preview and one player row.
    name.leaderboardItem = icons.leaderboardItem = flags.leaderboardItem = &playerRow;
    name.leaderboardItemFake = icons.leaderboardItemFake = flags.leaderboardItemFake = &preview;
    editor.nameSelectionPanel = &name;
    editor.iconSelectionPanel = &icons;
    editor.flagSelectionPanel = &flags;
    // Must be the tab built open: OpenTab closes whatever is recorded here, and the markers follow
    // it.
    editor.selectedPanel = &name;

    Button& apply = ui::CreateButton(at, "ApplyButton", "Apply", {520, 160}, theme::kButtonGreen);
    // The centre is at -800 + 110 = -690, so the button spans -770 to -610: 10 below the tab area
    // and 30 above the card's bottom edge.
    shell::RectOf(apply).SetAnchoredPosition({0, -kCardHeight * 0.5f + 110});
    LocalizedText::AttachToLabel(apply, "Apply");
    editor.applyButton = &shell::Chunky(apply);
    return editor;
}

}  // namespace zorvik
