// The promotion pop-up: the old league small on the left, an arrow, the new league large on the
// right over turning rays, and the continue button.

#include <algorithm>
#include <cmath>

#include "engine/tween/ease.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/leaderboard/leaderboard_builder.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;

constexpr float kPromotionSeconds = 1.4f;

// The text hangs from the top of a box 400 wide, so a name that wraps grows downward, away from
// the badge above it. It shrinks to 60% at the least: 50 can go down to 30.
Text& LeagueLabel(Transform& parent, const char* name, const Vec2& at, float fontSize) {
    Text& label = shell::InkText(parent, name, "", fontSize, {400, 110});
    label.alignment = TextAnchor::UpperCenter;
    label.wrap = true;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = fontSize * 0.6f;
    label.resizeTextMaxSize = fontSize;
    label.rectTransform().SetAnchoredPosition(at);
    return label;
}

// The part of `t` that falls in [from, to], as 0..1.
float Phase(float t, float from, float to) {
    // Clamped, so a phase holds 0 before it starts and 1 once it is over: for 0.25 to 0.75, t =
    // 0.5 gives 0.5 and t = 0.9 gives 1. `from` and `to` must differ.
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

// The promotion: rays open and turn, the old badge steps back, the new one lands with a bounce.
Animator::State LeagueUpState(Image& rays, Image& oldIcon, Image& newIcon, Image& arrow) {
    Animator::State state;
    state.name = LeagueUpPanel::kLeagueUpState;
    state.duration = kPromotionSeconds;
    const Ref<Image> raysRef = &rays, oldRef = &oldIcon, newRef = &newIcon, arrowRef = &arrow;
    // Each value is worked out from `t` alone and nothing adds up between calls, so a replay
    // starts from the same look: old badge at full size, the rest invisible or at scale 0. The
    // phases overlap: the old badge is done at 0.3, the arrow at 0.35, the rays' fade at 0.6 and
    // the new badge at 0.75.
    state.apply = [raysRef, oldRef, newRef, arrowRef](GameObject&, float t) {
        if (!raysRef || !oldRef || !newRef || !arrowRef) return;
        // OutBack runs past 1 before it settles there, which gives the new badge its bounce; the
        // rays follow the same curve from 0.6 of their size to full.
        const float grow = ease::OutBack(Phase(t, 0.25f, 0.75f));
        raysRef->color = Rgba::White().WithAlpha(0.85f * Phase(t, 0.2f, 0.6f));
        raysRef->transform.SetLocalEulerAngles({0, 0, -90.0f * t});
        raysRef->transform.SetLocalScale(Vec3(0.6f + 0.4f * grow));
        oldRef->transform.SetLocalScale(Vec3(1.0f - 0.2f * Phase(t, 0.0f, 0.3f)));
        oldRef->color = Lerp(Rgba::White(), Rgba{0.75f, 0.75f, 0.8f, 1}, Phase(t, 0.0f, 0.3f));
        arrowRef->color = Rgba::White().WithAlpha(Phase(t, 0.1f, 0.35f));
        newRef->transform.SetLocalScale(Vec3(grow));
    };
    return state;
}

}  // namespace

// Icons and names start out empty; UpgradeLeague fills them for each promotion.
LeagueUpPanel& BuildLeagueUpPanel(Transform& parent) {
    GameObject& object = shell::PanelObject(parent, "LeagueUpPanel");
    shell::Veil(object.transform);
    Image& card = shell::Card(object.transform, "Card", {940, 1060});
    Transform& at = card.transform;

    Image& header = ui::CreateRoundedImage(at, "Header", {700, 150}, theme::kOrange, 50);
    // Half of the card's height of 1060, so the header straddles the card's top edge.
    header.rectTransform().SetAnchoredPosition({0, 530});
    header.borderWidth = 6;
    header.borderColor = theme::kInk;
    LocalizedText::Attach(
        shell::DisplayText(header.transform, "Title", "League Up!", 84, {640, 130}), "League Up!");

    // Made before the badges so that it draws behind them, and centred on the same point as the
    // new badge.
    Image& rays = ui::CreateImage(at, "Rays", shell::Art("rays"), {620, 620});
    rays.raycastTarget = false;
    rays.rectTransform().SetAnchoredPosition({170, 110});
    Image& oldIcon = ui::CreateImage(at, "OldLeagueIcon", nullptr, {220, 220});
    oldIcon.preserveAspect = true;
    oldIcon.rectTransform().SetAnchoredPosition({-250, 110});
    Image& arrow = ui::CreateImage(at, "Arrow", shell::Art("arrow"), {110, 110});
    arrow.preserveAspect = true;
    arrow.rectTransform().SetAnchoredPosition({-50, 110});
    Image& newIcon = ui::CreateImage(at, "NewLeagueIcon", nullptr, {330, 330});
    newIcon.preserveAspect = true;
    newIcon.rectTransform().SetAnchoredPosition({170, 110});

    LeagueUpPanel& panel = object.AddComponent<LeagueUpPanel>();
    panel.oldLeagueIcon = &oldIcon;
    panel.newLeagueIcon = &newIcon;
    panel.oldLeagueName = &LeagueLabel(at, "OldLeagueName", {-250, -90}, 50);
    panel.newLeagueName = &LeagueLabel(at, "NewLeagueName", {170, -120}, 62);

    Animator& animator = object.AddComponent<Animator>();
    // Has no apply function, so it leaves the pictures as they are; UpgradeLeague starts the other
    // state by name.
    animator.states.push_back({"Idle", 0, false, "", nullptr});
    animator.states.push_back(LeagueUpState(rays, oldIcon, newIcon, arrow));
    panel.animator = &animator;

    Button& next =
        ui::CreateButton(at, "ContinueButton", "Continue", {520, 160}, theme::kButtonGreen);
    shell::RectOf(next).SetAnchoredPosition({0, -400});
    LocalizedText::AttachToLabel(next, "Continue");
    panel.continueButton = &shell::Chunky(next);
    return panel;
}

}  // namespace zorvik
