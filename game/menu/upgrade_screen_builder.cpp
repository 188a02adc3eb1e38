// The upgrades screen (the grid of upgrade icons and its button) and the result card.

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/menu/menu_page_look.h"
#include "game/ui/hud_widgets.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;

constexpr Vec2 kCell{176, 250};
constexpr float kTile = 164;

// Builds one grid icon in code; BuildUpgradePanel hands this function to the template that
// UpgradePanel::Awake instantiates from. The upgrade itself is not set here, as it differs from
// icon to icon.
UpgradeItem& BuildUpgradeItem(Scene& scene, Transform* parent) {
    GameObject& object = scene.CreateGameObject("UpgradeItem", parent);
    RectTransform::Ensure(object).Place({0.5f, 0.5f}, kCell);
    Image& tile =
        ui::CreateRoundedImage(object.transform, "Tile", {kTile, kTile}, Rgba::Hex(0xe9e2ff), 40);
    tile.gradientBottom = {0.86f, 0.84f, 0.95f, 1};
    tile.borderWidth = 5;
    tile.borderColor = theme::kInk;
    tile.raycastTarget = false;
    // Half the tile plus a margin of 6: the centre lies 88 below the cell's top edge.
    hud::Place(tile.rectTransform(), {0.5f, 1}, {0, -kTile * 0.5f - 6});
    Image& icon = ui::CreateImage(tile.transform, "Icon", nullptr, {120, 120});
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    // The roulette's frame: a thick yellow ring just outside the tile.
    Image& focus = ui::CreateRoundedImage(tile.transform, "Focus", {kTile + 26, kTile + 26},
                                          Rgba::Clear(), 50);
    // At 190 wide the ring reaches 7 past the 176 cell on either side, which the gap of 12 between
    // columns takes up.
    focus.borderWidth = 12;
    focus.borderColor = theme::kYellow;
    focus.raycastTarget = false;
    Text& level = menu_look::CardLine(object.transform, "Level", "Lv 0", 44, {kCell.x, 60}, 26);
    // The line covers 10 to 70 above the cell's bottom, and the tile ends at 80, so the two stay
    // 10 apart.
    hud::Place(level.rectTransform(), {0.5f, 0}, {0, 40});

    UpgradeItem& item = object.AddComponent<UpgradeItem>();
    item.icon = &icon;
    item.focus = &focus;
    item.levelText = &level;
    return item;
}

// The card pops up from small with an overshoot while the veil darkens.
void OpenCard(GameObject& root, float t) {
    // OutBack gives 0 at the start and 1 at the end, so the scale runs from 0.4 to 1 and passes 1
    // on the way.
    const Vec3 scale(0.4f + 0.6f * Evaluate(Ease::OutBack, t));
    // The shadow is looked up beside the card, not under it, so each needs the scale. The parts
    // are found by name: renaming one when it is built would leave it out of the pop without an
    // error.
    for (const char* part : {"Card Shadow", "Card"})
        if (Transform* card = root.transform.Find(part)) card->SetLocalScale(scale);
    // Full opacity comes at t = 0.4, well before the pop ends.
    if (auto* group = root.GetComponent<CanvasGroup>()) group->alpha = std::min(1.0f, t * 2.5f);
}

void TurnRays(GameObject& root, float t) {
    if (Transform* rays = root.transform.Find("Card/Rays"))
        rays->SetLocalEulerAngles({0, 0, -360.0f * t});
}

}  // namespace

// Wires every reference of the card except upgradeSaveData, which has to be set elsewhere. While
// it is unset, Show prints both values as 0 and the grid shows level 0 under its icons.
UpgradeResultPanel& BuildUpgradeResultPanel(Transform& overlay) {
    GameObject& root = shell::PanelObject(overlay, "UpgradeResultPanel");
    shell::Veil(root.transform);
    Image& card = shell::Card(root.transform, "Card", {900, 1120});
    Transform& at = card.transform;

    // Made before the icon at the same place, so that the rays are drawn behind it.
    Image& rays = ui::CreateImage(at, "Rays", shell::Art("rays"), {760, 760});
    rays.color = theme::kYellow.WithAlpha(0.55f);
    rays.raycastTarget = false;
    hud::Place(rays.rectTransform(), {0.5f, 0.5f}, {0, 200});
    Image& icon = ui::CreateImage(at, "Icon", nullptr, {300, 300});
    icon.raycastTarget = false;
    hud::Place(icon.rectTransform(), {0.5f, 0.5f}, {0, 200});

    Image& ribbon = hud::Ribbon(at, "Ribbon", "ribbon", "New Upgrade!", {820, 210});
    LocalizedText::AttachToLabel(ribbon, "New Upgrade!");
    // Centred 10 above the card's top edge, so the ribbon, 210 high, stands out 115 over it.
    hud::Place(ribbon.rectTransform(), {0.5f, 1}, {0, 10});

    Text& name = menu_look::CardLine(at, "Name", "", 84, {800, 110}, 44);
    hud::Place(name.rectTransform(), {0.5f, 0.5f}, {0, -40});
    Text& description = shell::InkText(at, "Description", "", 46, {760, 130});
    description.wrap = true;
    description.alignment = TextAnchor::MiddleCenter;
    hud::Place(description.rectTransform(), {0.5f, 0.5f}, {0, -160});

    Image& values = ui::CreateRoundedImage(at, "Values", {720, 170}, Rgba::Hex(0xefe6d6), 60);
    values.borderWidth = 5;
    values.borderColor = theme::kInk.WithAlpha(0.4f);
    values.raycastTarget = false;
    hud::Place(values.rectTransform(), {0.5f, 0.5f}, {0, -330});
    Text& before = shell::InkText(values.transform, "OldValue", "", 74, {280, 140});
    before.color = theme::kInkSoft;
    before.alignment = TextAnchor::MiddleCenter;
    // The old value goes left of the arrow and the new one right; at 200 plus half of 300 the new
    // one reaches 350, inside the box's half width of 360.
    hud::Place(before.rectTransform(), {0.5f, 0.5f}, {-200, 0});
    Image& arrow = ui::CreateImage(values.transform, "Arrow", shell::Art("arrow"), {110, 110});
    arrow.preserveAspect = true;
    arrow.raycastTarget = false;
    Text& after = shell::DisplayText(values.transform, "NewValue", "", 90, {300, 150});
    after.color = theme::kGreen;
    hud::Place(after.rectTransform(), {0.5f, 0.5f}, {200, 0});

    // On the card under the values: below it the page's Upgrade button shows through the veil,
    // and a hint there would read as that button's label.
    Text& hint = shell::InkText(at, "TapToContinue", "Tap to continue", 50, {760, 80});
    hint.color = theme::kInkSoft;
    hint.alignment = TextAnchor::MiddleCenter;
    // A longer translation shrinks from 50 down to 30 to stay within its box.
    hint.resizeTextForBestFit = true;
    hint.resizeTextMinSize = 30;
    hint.resizeTextMaxSize = 50;
    LocalizedText::Attach(hint, "Tap to continue");
    // The hint covers -442 to -522 from the card's centre: 27 under the values box, which ends at
    // -415, and 38 above the card's edge at -560.
    hud::Place(hint.rectTransform(), {0.5f, 0.5f}, {0, -482});

    Animator& animator = root.AddComponent<Animator>();
    // Show plays Open, which leads on to the looping Shine. Closed holds the pop at its very
    // start, scale 0.4 and fully transparent. Show asks for Open by this name.
    animator.states = {
        {"Closed", 0, false, "", [](GameObject& o, float) { OpenCard(o, 0); }},
        {"Open", 0.4f, false, "Shine", OpenCard},
        {"Shine", 8, true, "", TurnRays},
    };

    UpgradeResultPanel& panel = root.AddComponent<UpgradeResultPanel>();
    panel.upgradeImage = &icon;
    panel.upgradeText = &name;
    panel.upgradeDescription = &description;
    panel.animator = &animator;
    panel.oldValueText = &before;
    panel.newValueText = &after;
    panel.closeHint = &hint.gameObject;
    return panel;
}

// The page keeps the address of data, so the table must outlive it. The result card is built first
// and passed in, since the page listens to it and reads the levels through it.
UpgradePanel& BuildUpgradePanel(Transform& pages, const UpgradeData& data,
                                UpgradeResultPanel& result) {
    menu_look::PageFrame frame = menu_look::BuildPageFrame(
        pages, "UpgradePanel", "Upgrades", Rgba::Hex(0xb58cff), Rgba::Hex(0x6a4ce0));
    Transform& body = frame.body.transform;

    Image& board = hud::Card(body, "Board", "panel", {1000, 640});
    hud::Place(board.rectTransform(), {0.5f, 1}, {0, -340});
    RectTransform& grid = ui::CreatePanel(board.transform, "Grid");
    grid.Stretch({24, 24}, {24, 24});
    GridLayoutGroup& layout = grid.gameObject.AddComponent<GridLayoutGroup>();
    // Five columns take 5 x 176 + 4 x 12 = 928 of the 952 inside the board's margins, and two rows
    // take 2 x 250 + 40 = 540 of 592. A third row, needed from the eleventh upgrade on, would not
    // fit.
    layout.cellSize = kCell;
    layout.spacing = {12, 40};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 5;
    layout.childAlignment = TextAnchor::MiddleCenter;

    Text& hint = shell::DisplayText(body, "Hint", "Spin for a free upgrade!", 56, {900, 90});
    LocalizedText::Attach(hint, "Spin for a free upgrade!");
    // The hint starts 285 above the bottom and the button below ends at 245, leaving 40 between.
    hud::Place(hint.rectTransform(), {0.5f, 0}, {0, 330});
    Button& button =
        hud::WideButton(body, "UpgradeButton", "Upgrade", {620, 190}, theme::kButtonGreen);
    LocalizedText::AttachToLabel(button, "Upgrade");
    hud::Place(RectTransform::Ensure(button.gameObject), {0.5f, 0}, {0, 150});

    // UpgradePanel::Awake reads this wiring to build the grid, so the fields must be set before it
    // runs; without data or template the grid stays empty and a press does nothing.
    UpgradePanel& panel = frame.object.AddComponent<UpgradePanel>();
    panel.order = int(BottomMenuController::PanelType::Upgrade);
    panel.upgradeButton = &button;
    panel.upgradeData = &data;
    panel.parent = &grid.transform;
    panel.upgradeItemPrefab = Template<UpgradeItem>(&BuildUpgradeItem);
    panel.upgradeResultPanel = &result;
    return panel;
}

}  // namespace zorvik
