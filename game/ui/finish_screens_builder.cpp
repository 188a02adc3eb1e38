// The object trees of the two level-end screens and of the reward multiplier's widget.

#include <cmath>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/economy/reward_multiplier_item.h"
#include "game/ui/hud_builders.h"
#include "game/ui/hud_widgets.h"
#include "game/ui/level_number_label.h"
#include "game/ui/localized_text.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;

// Takes a component of any kind, so buttons and the multiplier widget can be placed like images
// and texts, which hand out their own rectTransform().
RectTransform& RectOf(Component& component) {
    return RectTransform::Ensure(component.gameObject);
}

// A panel that fills the canvas, with the group its show and hide switch.
template <class Panel>
Panel& PanelRoot(Scene& scene, Transform& canvasRoot, const std::string& name) {
    // The stretched rectangle and the canvas group go on before the panel component, so both are
    // in place by the time Panel is added.
    GameObject& root = scene.CreateGameObject(name, &canvasRoot);
    RectTransform::Ensure(root).Stretch();
    root.AddComponent<CanvasGroup>();
    return root.AddComponent<Panel>();
}

// The level number over a title ribbon; `levelOffset` says which level the screen is about.
Image& TitleWithLevel(Transform& parent, const HudSettings& settings, const std::string& title,
                      const std::string& levelPhrase, int levelOffset) {
    Image& ribbon = hud::Ribbon(parent, "Title", settings.sprites.ribbon, title, {900, 250});
    LocalizedText::AttachToLabel(ribbon, title);
    // A child of the ribbon, so the number moves along when the caller places the ribbon. It is
    // created empty; LevelNumberLabel below gets the phrase and the offset to write into it.
    Text& level = hud::Caption(ribbon.transform, "Level", "", 64, {600, 90});
    hud::Place(level.rectTransform(), {0.5f, 1}, {0, 40});
    LevelNumberLabel& label = level.gameObject.AddComponent<LevelNumberLabel>();
    label.text = &level;
    label.phrase = levelPhrase;
    // The success screen passes -1, the fail screen 0.
    label.levelOffset = levelOffset;
    return ribbon;
}

// Three stars, the middle one raised and larger.
RectTransform& StarRow(Transform& parent, const std::string& sprite, float scale) {
    // `scale` multiplies sizes and offsets alike but leaves the angles, so the row keeps its
    // shape: at 0.8 the middle star is 184 wide and raised by 16, its neighbours 136 wide at x
    // -172 and 172.
    RectTransform& row = ui::CreateRect(parent, "Stars", {660 * scale, 260 * scale});
    struct Place {
        float x, y, size, angle;
    };
    // Left, middle, right. Positive angles turn counter-clockwise, so the outer stars lean away
    // from the middle one.
    const Place places[] = {{-215, -25, 170, 14}, {0, 20, 230, 0}, {215, -25, 170, -14}};
    int i = 0;
    for (const Place& p : places) {
        Image& star = ui::CreateImage(row.transform, "Star" + std::to_string(++i),
                                      hud::FindSprite(sprite), {p.size * scale, p.size * scale});
        star.raycastTarget = false;
        // When the picture is not found, a yellow disc takes its place, so the row still shows.
        if (!star.sprite) {
            star.shape = Image::Shape::Circle;
            star.color = theme::kYellow;
        }
        star.rectTransform().SetAnchoredPosition({p.x * scale, p.y * scale});
        star.transform.SetLocalEulerAngles({0, 0, p.angle});
    }
    return row;
}

// `side` is -1 for the left and 1 for the right and mirrors x together with the tilt: a look at x
// 3 with a tilt of 20 gives x -3 and angle -20 on the left. Height and depth are shared.
void PlaceConfetti(ParticleSystem& system, const HudSettings::Confetti& look, float side) {
    system.transform.SetLocalPosition({side * look.position.x, look.position.y, look.position.z});
    // Leaning inward: the left one turns clockwise (negative), the right one counter-clockwise.
    system.transform.SetLocalEulerAngles({0, 0, side * look.tilt});
}

}  // namespace

// Sets up one emitter, leaving its position to PlaceConfetti and its start to
// FinishSuccessPanel::OnShowPanel, which calls Play.
ParticleSystem& BuildConfetti(Scene& scene, Transform* parent, const HudSettings::Confetti& look) {
    GameObject& object = scene.CreateGameObject("Confetti", parent);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    ParticleSystem::Settings& s = system.settings;
    s.duration = look.duration;
    s.startLifetime = look.lifetime;
    s.startSpeed = look.speed;
    s.startSize = look.size;
    s.startRotation = {0, 360};
    // The range spans zero, so cards can spin either way.
    s.angularVelocity = {-420, 420};
    s.startColorA = look.colorA;
    s.startColorB = look.colorB;
    s.endColor = look.endColor;
    s.gravity = look.gravity;
    s.drag = look.drag;
    s.rateOverTime = look.rateOverTime;
    s.bursts = {{0.0f, look.burst}};
    s.shape = ParticleShape::Cone;
    s.coneAngle = look.coneAngle;
    s.shapeRadius = 0.4f;
    // Room for everything one run emits: the burst plus the steady stream, rounded up. A burst of
    // 60 with 12.5 a second over 1.5 s gives 60 + 19 = 79. The lower bound of 1 covers a look that
    // emits nothing.
    s.maxParticles = std::max(1, look.burst + int(std::ceil(look.rateOverTime * look.duration)));
    s.worldSpace = true;
    s.look = ParticleLook::Card;
    return system;
}

// Creates the widget's parts under one root and hands them to RewardMultiplier through its fields.
// A part added here without being assigned to a field is mere decoration to the widget, like the
// card and the hub.
RewardMultiplier& BuildRewardMultiplier(Transform& parent, const HudSettings& settings,
                                        const RewardMultiplierData& data) {
    RectTransform& root = ui::CreateRect(parent, "RewardMultiplier", {900, 800});
    RewardMultiplier& multiplier = root.gameObject.AddComponent<RewardMultiplier>();
    multiplier.Apply(data);
    Image& card = hud::Card(root.transform, "Card", settings.sprites.panel, {900, 730});
    card.raycastTarget = false;
    card.rectTransform().SetAnchoredPosition({0, 45});

    // The needle turns about a hub under the arc of segments; segment 0 lies where it points at
    // positive (counter-clockwise) angles, on the left.
    constexpr Vec2 kHub{0, 0};
    // Distance from the hub to the middle of each segment. Segments are 96 high, so their inner
    // edge lies at 330 - 48 = 282, which leaves 42 units beyond the end of the 240 long needle for
    // its tip.
    constexpr float kRadius = 330;
    // Degrees from straight up. The three arrays are read with the same index, so a change to one
    // segment has to be made at the same place in each.
    const float centres[RewardMultiplierData::kSegments] = {45, 26, 0, -26, -45};
    const float widths[RewardMultiplierData::kSegments] = {84, 130, 124, 130, 84};
    const Rgba colours[RewardMultiplierData::kSegments] = {
        theme::kGreen, theme::kBlue, theme::kOrange, theme::kBlue, theme::kGreen};
    for (int i = 0; i < RewardMultiplierData::kSegments; ++i) {
        const float angle = centres[i];
        Image& segment = ui::CreateRoundedImage(root.transform, "Segment" + std::to_string(i),
                                                {widths[i], 96}, colours[i], 28);
        segment.borderWidth = 6;
        segment.borderColor = theme::kInk;
        segment.gradientBottom = {0.85f, 0.85f, 0.92f, 1};
        segment.raycastTarget = false;
        // The sine and cosine below take radians. The minus on the sine puts positive angles on
        // the left: 45 degrees lands at about (-233, 233), 0 at (0, 330) and -45 at about (233,
        // 233).
        const float radians = angle * 3.14159265f / 180.0f;
        segment.rectTransform().SetAnchoredPosition(
            kHub + kRadius * Vec2{-std::sin(radians), std::cos(radians)});
        // Turned by the same angle it is placed at, so each segment lies across its own radius and
        // its top faces outward.
        segment.transform.SetLocalEulerAngles({0, 0, angle});
        RewardMultiplierItem& item = segment.gameObject.AddComponent<RewardMultiplierItem>();
        // A child of the segment, so the text tilts with it, and 14 units narrower to stay inside
        // the border: 70 in the outer segments, 116 in the ones beside the middle.
        item.multiplierText =
            &hud::Caption(segment.transform, "Multiplier", "", 46, {widths[i] - 14, 72});
        // Appended in index order, so items[i] is the segment drawn at centres[i].
        multiplier.items.emplace_back(&item);
    }

    Image& needle = ui::CreateRoundedImage(root.transform, "Arrow", {20, 240}, theme::kInk, 10);
    needle.raycastTarget = false;
    // The pivot sits at the middle of the lower end, so turning the needle swings it about the
    // hub. With a pivot in its centre it would spin about its own middle.
    needle.rectTransform().SetPivot({0.5f, 0});
    needle.rectTransform().SetAnchoredPosition(kHub);
    // A child of the needle, so it turns along with it and needs no handling of its own.
    Image& tip =
        ui::CreateImage(needle.transform, "Tip", hud::FindSprite(settings.sprites.arrow), {80, 80});
    tip.raycastTarget = false;
    hud::Place(tip.rectTransform(), {0.5f, 1}, {0, -6});
    tip.transform.SetLocalEulerAngles({0, 0, 90});  // the picture points right
    Image& hub = ui::CreateImage(root.transform, "Hub", nullptr, {64, 64});
    hub.shape = Image::Shape::Circle;
    hub.color = theme::kYellow;
    hub.borderWidth = 6;
    hub.borderColor = theme::kInk;
    hub.raycastTarget = false;
    hub.rectTransform().SetAnchoredPosition(kHub);

    Text& current =
        hud::Caption(root.transform, "MultiplierText", "", 72, {260, 84}, theme::kYellow);
    // Close under the hub, clear of the "free" badge that tops the claim button.
    current.rectTransform().SetAnchoredPosition({-190, -55});
    Image& gold =
        hud::PriceTag(root.transform, "GoldEarned", settings.sprites.coin, "100", {250, 90});
    gold.rectTransform().SetAnchoredPosition({165, -55});
    // Named, so that it does not read as a second amount beside the level's own reward.
    Text& bonus = hud::Caption(root.transform, "BonusLabel", "Bonus", 44, {250, 56}, theme::kInk);
    bonus.rectTransform().SetAnchoredPosition({165, 22});
    bonus.outlineWidth = 0;
    LocalizedText::Attach(bonus, "Bonus");
    multiplier.arrow = &needle;
    multiplier.multiplierText = &current;
    // PriceTag returns the tag's image, so the amount's text is looked up among its children.
    multiplier.goldEarned = gold.GetComponentInChildren<Text>();

    Button& claim =
        hud::WideButton(root.transform, "ClaimButton", "", {540, 170}, theme::kButtonGreen);
    RectOf(claim).SetAnchoredPosition({0, -225});
    // Relies on WideButton adding a Text child even for an empty label, as the pointer is used at
    // once.
    Text* claimLabel = claim.GetComponentInChildren<Text>();
    // The wide inset on the left leaves room for the coin: 96 wide and centred at x 100, it ends
    // at 148, just short of 150.
    claimLabel->rectTransform().Stretch({150, 8}, {40, 8});
    Image& coin =
        ui::CreateImage(claim.transform, "Coin", hud::FindSprite(settings.sprites.coin), {96, 96});
    // The coin lies on top of the button, so it leaves the pointer to it; the icon and the badge
    // below do the same.
    coin.raycastTarget = false;
    hud::Place(coin.rectTransform(), {0, 0.5f}, {100, 4});
    Image& rewarded =
        ui::CreateImage(claim.transform, "RewardedIcon", hud::FindSprite("play"), {70, 70});
    rewarded.raycastTarget = false;
    hud::Place(rewarded.rectTransform(), {1, 1}, {-16, -8});
    // Shares the button's top right corner with the rewarded icon, so the two overlap if both are
    // visible. The widget receives both and can switch them separately.
    Image& badge =
        ui::CreateRoundedImage(claim.transform, "FreeText", {140, 60}, theme::kYellow, 30);
    badge.borderWidth = 5;
    badge.borderColor = theme::kInk;
    badge.raycastTarget = false;
    hud::Place(badge.rectTransform(), {1, 1}, {-30, -4});
    badge.transform.SetLocalEulerAngles({0, 0, -10});
    Text& free = ui::CreateText(badge.transform, "Label", "Free", 38, {130, 56});
    LocalizedText::Attach(free, "Free");
    free.raycastTarget = false;
    multiplier.claimButtonText = claimLabel;
    multiplier.rewardedIcon = &rewarded;
    multiplier.freeText = &free;
    // The badge's object is the parent of the text, so switching it off takes the word "Free" with
    // it.
    multiplier.freeBadge = &badge.gameObject;
    multiplier.claimButton = &claim;

    Button& skip = ui::CreateButton(root.transform, "SkipButton", "No Thanks", {400, 100}, nullptr);
    LocalizedText::AttachToLabel(skip, "No Thanks");
    // The image stays as the button's area, but with no colour and no border, so just the words
    // are seen.
    Image& skipArea = *skip.GetComponent<Image>();
    skipArea.color = Rgba{0, 0, 0, 0};
    skipArea.borderWidth = 0;
    RectOf(skip).SetAnchoredPosition({0, -385});
    Text* skipLabel = skip.GetComponentInChildren<Text>();
    skipLabel->color = theme::kWhite;
    multiplier.skipButton = &skip;
    multiplier.skipButtonText = skipLabel;
    return multiplier;
}

// Builds the screen and fills in the panel's references. Positions in the content are measured
// from its centre, with the title, rays, stars and reward all hung from kTitleY, so changing that
// one value moves the whole upper group together.
FinishSuccessPanel& BuildFinishSuccessPanel(Scene& scene, Transform& canvasRoot,
                                            const HudSettings& settings, Transform* confettiAnchor,
                                            const RewardMultiplierData& multiplierData,
                                            const RewardMultiplierBuilder& buildMultiplier) {
    const HudSettings::FinishSuccess& look = settings.finishSuccess;
    FinishSuccessPanel& panel =
        PanelRoot<FinishSuccessPanel>(scene, canvasRoot, "FinishSuccessPanel");
    panel.rewardPanelActive = look.rewardPanelActive;
    hud::Backdrop(panel.transform, 0.4f);

    // The backdrop is a child of the panel and spans the whole canvas, while the content sits
    // under its own fitter, so notches and rounded corners shift the content without baring the
    // edges of the backdrop.
    RectTransform& content = ui::CreatePanel(panel.transform, "Content");
    content.gameObject.AddComponent<SafeAreaFitter>();
    PanelAnimator& animator = content.gameObject.AddComponent<PanelAnimator>();
    animator.individualAnimationDuration = look.individualAnimationDuration;
    animator.delayBetweenAnimations = look.delayBetweenAnimations;
    // Keeps the animator on the list given below. If it chose for itself, it would replace that
    // list at its first pop-in.
    animator.autoSelectAnimatedObjects = false;

    // The level's name over the ribbon ends below the gold and gem counters in the top corners,
    // whose bottom edge is 152 units under the top of the reference column: a portrait phone and
    // the centred column of a landscape window alike.
    constexpr float kTitleY = 590;

    // Slow sun rays behind the stars.
    Image& rays = ui::CreateImage(content.transform, "Rays", hud::FindSprite(settings.sprites.rays),
                                  {1100, 1100});
    rays.color = theme::kYellow.WithAlpha(0.35f);
    rays.raycastTarget = false;
    rays.rectTransform().SetAnchoredPosition({0, kTitleY - 280});
    // One full turn in 24 s, 15 degrees a second, clockwise. Linear easing keeps the speed even
    // where one loop meets the next, and Beyond360 lets the full turn count as a turn instead of
    // ending where it began.
    tween::LocalRotate(rays.transform, {0, 0, -360}, 24, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);

    Image& title = TitleWithLevel(content.transform, settings, look.title, look.level, -1);
    title.rectTransform().SetAnchoredPosition({0, kTitleY});
    RectTransform& stars = StarRow(content.transform, settings.sprites.starLit, 1.0f);
    stars.SetAnchoredPosition({0, kTitleY - 260});
    // Built from the same constant that LevelRewardGold pays, so the two stay in step. The base
    // reward that comes with the multiplier is not part of this figure.
    Image& reward =
        hud::PriceTag(content.transform, "Reward", settings.sprites.coin,
                      "+" + std::to_string(FinishSuccessPanel::kRewardGold), {300, 104});
    reward.rectTransform().SetAnchoredPosition({0, kTitleY - 460});

    // A caller's builder replaces the standard widget, and `multiplierData` is then left unused.
    // Whichever one made it, the widget is placed by the line after.
    RewardMultiplier& multiplier =
        buildMultiplier ? buildMultiplier(content.transform)
                        : BuildRewardMultiplier(content.transform, settings, multiplierData);
    RectOf(multiplier).SetAnchoredPosition({0, -360});

    Button& continueButton = hud::WideButton(content.transform, "ContinueButton",
                                             look.continueLabel, {560, 170}, theme::kButtonGreen);
    LocalizedText::AttachToLabel(continueButton, look.continueLabel);
    // Falls within the area of the multiplier, which is 800 high around -360. The two do not
    // clash, because OnShowPanel hides the button when the multiplier is in use and the multiplier
    // when it is not.
    RectOf(continueButton).SetAnchoredPosition({0, -300});
    Button& pass = hud::WideButton(content.transform, "PassButton", look.passLabel, {380, 120},
                                   theme::kButtonGrey);
    LocalizedText::AttachToLabel(pass, look.passLabel);
    RectOf(pass).SetAnchoredPosition({0, -760});
    pass.gameObject.SetActive(look.showPassButton);

    // The continue button closes the pop-in; with the multiplier it stays hidden and the
    // multiplier opens once the others are in.
    animator.animatedTransforms = {&title.transform, &stars.transform, &reward.transform,
                                   &continueButton.transform};

    ParticleSystem& left = BuildConfetti(scene, confettiAnchor, look.confetti);
    left.gameObject.name = "ConfettiLeft";
    PlaceConfetti(left, look.confetti, -1);
    // A copy, so that the right side can take the second pair of colours while the shared settings
    // stay as they are.
    HudSettings::Confetti rightLook = look.confetti;
    rightLook.colorA = look.confetti.colorC;
    rightLook.colorB = look.confetti.colorD;
    ParticleSystem& right = BuildConfetti(scene, confettiAnchor, rightLook);
    right.gameObject.name = "ConfettiRight";
    PlaceConfetti(right, look.confetti, 1);

    // Awake tests these references and skips the ones that are null, so they have to be set before
    // it runs; a button assigned later would get no click handler.
    panel.confettiLeft = &left;
    panel.confettiRight = &right;
    panel.passButton = &pass;
    panel.rewardMultiplier = &multiplier;
    panel.panelAnimator = &animator;
    panel.continueButton = &continueButton;
    return panel;
}

FinishFailPanel& BuildFinishFailPanel(Scene& scene, Transform& canvasRoot,
                                      const HudSettings& settings) {
    const HudSettings::FinishFail& look = settings.finishFail;
    FinishFailPanel& panel = PanelRoot<FinishFailPanel>(scene, canvasRoot, "FinishFailPanel");
    // Awake reads this flag for the pass button's first state, and ShowPassFor reads it again on
    // each show along with the two phrases.
    panel.skipButtonActive = look.skipButtonActive;
    panel.passLabel = look.passLabel;
    panel.leaveLabel = look.leaveLabel;
    hud::Backdrop(panel.transform, 0.6f);

    RectTransform& content = ui::CreatePanel(panel.transform, "Content");
    content.gameObject.AddComponent<SafeAreaFitter>();
    // The title, stars and buttons are children of the card and placed against it, so moving or
    // resizing the card carries them along.
    Image& card = hud::Card(content.transform, "Card", settings.sprites.panel, {880, 980});
    card.rectTransform().SetAnchoredPosition({0, 60});
    Image& title = TitleWithLevel(card.transform, settings, look.title, look.level, 0);
    hud::Place(title.rectTransform(), {0.5f, 1}, {0, -30});
    RectTransform& stars = StarRow(card.transform, settings.sprites.starUnlit, 0.8f);
    hud::Place(stars, {0.5f, 0.5f}, {0, 150});

    Button& retry = hud::WideButton(card.transform, "RetryButton", look.retryLabel, {600, 180},
                                    theme::kButtonGreen);
    LocalizedText::AttachToLabel(retry, look.retryLabel);
    hud::Place(RectOf(retry), {0.5f, 0.5f}, {0, -100});
    Button& pass = hud::WideButton(card.transform, "PassButton", look.passLabel, {460, 130},
                                   theme::kButtonBlue);
    // Needed for more than translation: ShowPassFor looks for the LocalizedText under this button
    // to swap the phrase, and leaves the words alone if it finds none.
    LocalizedText::AttachToLabel(pass, look.passLabel);
    hud::Place(RectOf(pass), {0.5f, 0}, {0, 120});

    // Set before Awake runs, for the same reason as on the success screen: it subscribes just the
    // buttons it finds.
    panel.retryButton = &retry;
    panel.passButton = &pass;
    return panel;
}

}  // namespace zorvik
