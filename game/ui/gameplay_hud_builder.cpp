// The gameplay HUD's object tree: restart at the top, the two powers at the foot of the screen,
// the tutorial bubble under the stage display, the pointing hand and the powers overlay.

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/hud_builders.h"
#include "game/ui/hud_widgets.h"
#include "game/ui/localized_text.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;

// Where the hand's fingertip is in its picture (0..1 across and up); the hand's pivot sits there,
// so its anchored position is the point it touches.
constexpr Vec2 kFingertip{0.49f, 0.93f};
// Both hands, the tutorial's and the cursor's, are built as squares of this side and their
// pictures stretch to it, so a change here resizes the two together.
constexpr float kHandSize = 170;

// Takes the scene from the parent, so a builder that is handed only a transform needs no Scene
// argument. Callers still have to ensure a RectTransform on the result.
GameObject& Child(Transform& parent, const std::string& name) {
    return parent.gameObject.scene.CreateGameObject(name, &parent);
}

// The hand is an empty rectangle with two children, the ring and the picture, which run their own
// endless tweens. Only the children move, so the hand's own position stays free for GameplayPanel,
// whose follower keeps it on the block to tap.
RectTransform& BuildTutorialHand(Transform& parent, const HudSettings& settings) {
    RectTransform& hand = ui::CreateRect(parent, "TutorialHand", {kHandSize, kHandSize});
    hand.SetPivot(kFingertip);
    hand.SetAnchoredPosition({0, 0});

    // A ring that keeps spreading from the fingertip.
    Image& ring = ui::CreateImage(hand.transform, "Ring", nullptr, {120, 120});
    ring.shape = Image::Shape::Circle;
    // The fill is fully transparent and only the border shows; the fade below therefore works on
    // borderColor and leaves this colour alone.
    ring.color = theme::kWhite.WithAlpha(0);
    ring.borderWidth = 10;
    ring.borderColor = theme::kWhite.WithAlpha(0.85f);
    ring.raycastTarget = false;
    hud::Place(ring.rectTransform(), kFingertip, {0, 0});
    // The bob goes there and back in two bob durations, so a ring of the same length starts anew
    // each time the hand leaves its low point. With a handBobDuration of 0.5 both repeat every
    // second.
    const float beat = 2 * settings.gameplay.handBobDuration;
    // The ring is 120 wide, so it grows from 36 to 156 units in each beat.
    ring.transform.SetLocalScale({0.3f, 0.3f, 1});
    tween::Scale(ring.transform, Vec3{1.3f, 1.3f, 1}, beat).SetEase(Ease::OutQuad).SetLoops(-1);
    // The fade's callback can't hold a plain reference: it tests this Ref on each call and writes
    // nothing once the ring is gone.
    const Ref<Image> ringRef = &ring;
    // Starts at the border's own alpha and reaches 0 as the spreading ends, so the jump back to
    // the small size at each loop is not seen.
    tween::Value(0.85f, 0.0f, beat,
                 [ringRef](float a) {
                     if (ringRef) ringRef->borderColor.a = a;
                 })
        .SetTarget(ring)
        .SetLoops(-1);

    // The 1 by 1 size is only a placeholder, since the next call stretches the picture over the
    // hand's rectangle.
    Image& picture =
        ui::CreateImage(hand.transform, "Hand", hud::FindSprite(settings.sprites.hand), {1, 1});
    picture.rectTransform().Stretch();
    // Neither the picture nor the ring takes raycasts, because the hand lies right over the block
    // that the player has to tap.
    picture.raycastTarget = false;
    // Without the sprite an outlined circle stands in, so the tutorial still points at something.
    if (!picture.sprite) {
        picture.shape = Image::Shape::Circle;
        picture.borderWidth = 8;
        picture.borderColor = theme::kInk;
    }
    // Taps toward the block and back, endlessly.
    const float bob = settings.gameplay.handBobDistance;
    // The picture starts a whole bob below its rest and the tween brings it up to zero; the yoyo
    // loop then takes it back. A distance of 0 leaves it still while the ring goes on.
    picture.transform.SetLocalPosition({0, -bob, 0});
    tween::LocalMove(picture.transform, {0, 0, 0}, settings.gameplay.handBobDuration)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    // Stays hidden until GameplayPanel finds a stage with showTapTutorial and at least one block
    // in its grid.
    hand.gameObject.SetActive(false);
    return hand;
}

// The amount on a power button's price tag.
Text* PriceLabel(Button& power) {
    // The lookup goes by object names, which must match the ones the power button's price tag is
    // built with. If they don't, the result is null and GameplayPanel skips painting that price.
    Transform* amount = power.transform.Find("Price/Amount");
    return amount ? amount->gameObject.GetComponent<Text>() : nullptr;
}

// One line of the powers overlay: the power's round icon, its name and what it does, its price.
void PowerRow(Transform& card, float y, const std::string& icon, const Rgba& color,
              const std::string& name, const std::string& text, int price,
              const HudSettings& settings) {
    RectTransform& row = ui::CreateRect(card, name + "Row", {780, 220});
    hud::Place(row, {0.5f, 0.5f}, {0, y});
    Image& badge = ui::CreateImage(row.transform, "Badge", nullptr, {180, 180});
    badge.shape = Image::Shape::Circle;
    badge.color = color;
    badge.gradientBottom = {0.82f, 0.82f, 0.9f, 1};
    badge.borderWidth = 6;
    badge.borderColor = theme::kInk;
    // With centred pivots the badge covers 5 to 185 of the row's 780 units and the two texts 210
    // to 750, so they stay clear of each other. Widening one means moving the other.
    hud::Place(badge.rectTransform(), {0, 0.5f}, {95, 0});
    Image& picture = ui::CreateImage(badge.transform, "Icon", hud::FindSprite(icon), {112, 112});
    picture.raycastTarget = false;

    Text& title = ui::CreateText(row.transform, "Name", name, 56, {540, 70});
    // The phrase from the settings is both the text set at creation and the phrase given to
    // LocalizedText; the two must stay the same.
    LocalizedText::Attach(title, name);
    title.alignment = TextAnchor::MiddleLeft;
    hud::Place(title.rectTransform(), {0, 0.5f}, {480, 52});
    Text& detail = ui::CreateText(row.transform, "Text", text, 38, {540, 100});
    LocalizedText::Attach(detail, text);
    detail.alignment = TextAnchor::UpperLeft;
    detail.color = theme::kInkSoft;
    // The description may shrink from 38 down to 24 to fit its 540 by 100 box, which leaves room
    // for longer wording in other languages.
    detail.resizeTextForBestFit = true;
    detail.resizeTextMinSize = 24;
    detail.resizeTextMaxSize = 38;
    hud::Place(detail.rectTransform(), {0, 0.5f}, {480, -40});
    // This price is written once. GameplayPanel recolours only the labels on its own two buttons,
    // so the overlay's tags don't turn red when gold is short.
    Image& tag = hud::PriceTag(badge.transform, "Price", settings.sprites.coin,
                               std::to_string(price), {140, 54});
    hud::Place(tag.rectTransform(), {0.5f, 0}, {0, -8});
}

// Names and prices come from the same gameplay settings as the power buttons, so the overlay can't
// announce a price other than the one on the button. Only the descriptions, the title and the
// button text are its own.
PowersTutorial& BuildPowersTutorial(Transform& parent, const HudSettings& settings) {
    GameObject& overlay = Child(parent, "PowersTutorial");
    RectTransform::Ensure(overlay).Stretch();
    PowersTutorial& tutorial = overlay.AddComponent<PowersTutorial>();
    hud::Backdrop(overlay.transform, 0.7f);

    const HudSettings::PowersTutorial& texts = settings.powersTutorial;
    const HudSettings::Gameplay& gameplay = settings.gameplay;
    Image& card = hud::Card(overlay.transform, "Card", settings.sprites.panel, {900, 1000});
    Image& title =
        hud::Ribbon(card.transform, "Title", settings.sprites.ribbon, texts.title, {820, 220});
    LocalizedText::AttachToLabel(title, texts.title);
    hud::Place(title.rectTransform(), {0.5f, 1}, {0, 0});
    // Rows are 220 high and placed by their centres: this one reaches from 260 down to 40 and the
    // next from 0 down to -220, which leaves a gap of 40 between them.
    PowerRow(card.transform, 150, settings.sprites.undo, theme::kBlue, gameplay.undoLabel,
             texts.undoText, gameplay.undoPrice, settings);
    PowerRow(card.transform, -110, settings.sprites.shuffle, theme::kPurple, gameplay.shuffleLabel,
             texts.shuffleText, gameplay.shufflePrice, settings);
    Button& close =
        hud::WideButton(card.transform, "Button", texts.button, {480, 160}, theme::kButtonGreen);
    LocalizedText::AttachToLabel(close, texts.button);
    hud::Place(RectTransform::Ensure(close.gameObject), {0.5f, 0}, {0, 120});
    tutorial.button = &close;
    // Built hidden; GameplayPanel calls ShowTutorial when play starts on its kPowersTutorialLevel.
    overlay.SetActive(false);
    return tutorial;
}

}  // namespace

// Builds the tree first and then hands its parts to the panel. GameplayPanel::Awake subscribes
// only to the buttons it finds set, so all references must be in place before the scene wakes the
// panel; a button assigned later would get no click handler.
GameplayPanel& BuildGameplayPanel(Scene& scene, Transform& canvasRoot,
                                  const HudSettings& settings) {
    const HudSettings::Gameplay& gameplay = settings.gameplay;
    const HudSettings::Sprites& sprites = settings.sprites;
    GameObject& root = scene.CreateGameObject("GameplayPanel", &canvasRoot);
    RectTransform::Ensure(root).Stretch();
    root.AddComponent<CanvasGroup>();
    GameplayPanel& panel = root.AddComponent<GameplayPanel>();
    // The panel charges these numbers and the buttons below print the same ones, so what is shown
    // is what is paid.
    panel.undoPrice = gameplay.undoPrice;
    panel.shufflePrice = gameplay.shufflePrice;
    panel.canvas = canvasRoot.gameObject.GetComponentInParent<Canvas>(true);

    // Buttons and the bubble go under this rectangle, which keeps them inside the screen's safe
    // area. The tutorial hand and the powers overlay hang on the root instead and use the whole
    // canvas.
    RectTransform& safe = ui::CreatePanel(root.transform, "SafeArea");
    safe.gameObject.AddComponent<SafeAreaFitter>();

    Button& restart =
        hud::RoundButton(safe.transform, "RestartButton", sprites.restart, 136, theme::kOrange);
    hud::Place(RectTransform::Ensure(restart.gameObject), {1, 1}, {-96, -250});
    Button& undo = hud::PowerButton(safe.transform, "UndoButton", sprites.undo, theme::kBlue,
                                    gameplay.undoLabel, gameplay.undoPrice, sprites.coin);
    LocalizedText::AttachToLabel(undo, gameplay.undoLabel);
    hud::Place(RectTransform::Ensure(undo.gameObject), {0.5f, 0}, {-200, 190});
    Button& shuffle =
        hud::PowerButton(safe.transform, "ShuffleButton", sprites.shuffle, theme::kPurple,
                         gameplay.shuffleLabel, gameplay.shufflePrice, sprites.coin);
    LocalizedText::AttachToLabel(shuffle, gameplay.shuffleLabel);
    hud::Place(RectTransform::Ensure(shuffle.gameObject), {0.5f, 0}, {200, 190});

    Image& bubble =
        hud::Card(safe.transform, "TutorialTextBubble", sprites.bubble, {820, 210}, theme::kWhite);
    // The bubble and its text let touches through, so they don't block a tap on the stage behind
    // them.
    bubble.raycastTarget = false;
    hud::Place(bubble.rectTransform(), {0.5f, 1}, {0, -400});
    // Empty until GameplayPanel::ShowTutorialTextIfNeeded writes the stage's phrase. Best fit then
    // picks a size between 28 and 50, so the 48 given here is not a fixed size.
    Text& text = ui::CreateText(bubble.transform, "TutorialText", "", 48, {720, 130});
    text.raycastTarget = false;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 28;
    text.resizeTextMaxSize = 50;
    hud::Place(text.rectTransform(), {0.5f, 0.5f}, {0, 14});
    bubble.gameObject.SetActive(false);

    panel.undoButton = &undo;
    panel.shuffleButton = &shuffle;
    panel.undoPriceText = PriceLabel(undo);
    panel.shufflePriceText = PriceLabel(shuffle);
    panel.restartButton = &restart;
    panel.tutorialTextBubble = &bubble.gameObject;
    panel.tutorialText = &text;
    // The hand must be a child of the full root, as its anchored position is meant as a point of
    // the canvas rectangle. Under the safe area, an inset of 100 at the top alone would shift the
    // centre, and the hand with it, by 50.
    panel.tutorialHand = &BuildTutorialHand(root.transform, settings);
    panel.powersTutorial = &BuildPowersTutorial(root.transform, settings);
    return panel;
}

// Uses the tutorial hand's size and pivot, so when HandController sets the position to the pointer
// it is the fingertip that lands there.
HandController& BuildHandController(Scene& scene, const HudSettings& settings, int sortingOrder) {
    Canvas& canvas = ui::CreateCanvas(scene, "HandCanvas", sortingOrder);
    RectTransform& hand = ui::CreateRect(canvas.transform, "HandCursor", {kHandSize, kHandSize});
    hand.SetPivot(kFingertip);
    HandController& controller = hand.gameObject.AddComponent<HandController>();
    controller.parentCanvas = &canvas;
    // Both pictures fill the same rectangle, so swapping them doesn't shift the hand. They take no
    // raycasts, since the cursor is always under the finger and would otherwise catch the touches
    // meant for the game.
    auto picture = [&](const char* name, const std::string& sprite) -> Image& {
        Image& image = ui::CreateImage(hand.transform, name, hud::FindSprite(sprite), {1, 1});
        image.rectTransform().Stretch();
        image.raycastTarget = false;
        return image;
    };
    // Both pictures are left enabled here; HandController::Start picks the one to show.
    controller.normalHand = &picture("Normal", settings.sprites.hand);
    controller.handDown = &picture("Down", settings.sprites.handPressed);
    return controller;
}

TapToStart& BuildTapToStart(Transform& parent) {
    GameObject& area = Child(parent, "TapToStart");
    RectTransform::Ensure(area).Stretch();
    Image& touch = area.AddComponent<Image>();
    // Invisible, but still there for a touch to land on; raycastTarget is therefore left as it is,
    // unlike on the HUD's decorations.
    touch.color = Rgba{0, 0, 0, 0};
    return area.AddComponent<TapToStart>();
}

}  // namespace zorvik
