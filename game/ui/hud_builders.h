#pragma once
// The object trees of the gameplay HUD and the level-end screens, as a designer would lay them out,
// with the authored values of content/ui/hud.json. Each panel is built active, so that it wakes
// with the scene and hears the game's events before it is first shown; the UI manager hides it
// on its first frame.
//
//     HudSettings hud = HudSettings::Load(Paths::Content("ui/hud.json"), errors).value();
//     GameplayPanel& gameplay = BuildGameplayPanel(scene, canvas.transform, hud);
//     FinishSuccessPanel& won = BuildFinishSuccessPanel(scene, canvas.transform, hud,
//                                                       &gameCamera.transform, multiplierData);
//     FinishFailPanel& lost = BuildFinishFailPanel(scene, canvas.transform, hud);
//     uiManager.gameplayPanel = &gameplay;  // and so on

#include <functional>

#include "engine/core/scene.h"
#include "game/economy/reward_multiplier.h"
#include "game/economy/reward_multiplier_data.h"
#include "game/ui/finish_fail_panel.h"
#include "game/ui/finish_success_panel.h"
#include "game/ui/gameplay_panel.h"
#include "game/ui/hand_controller.h"
#include "game/ui/hud_settings.h"
#include "game/ui/tap_to_start.h"

namespace zorvik {

// Makes the reward multiplier's widget under `parent`; the success screen opens it.
using RewardMultiplierBuilder = std::function<RewardMultiplier&(Transform& parent)>;

// `canvasRoot` is the transform of the HUD's canvas: the panel fills it, and the tutorial hand
// is placed in its rectangle.
GameplayPanel& BuildGameplayPanel(Scene& scene, Transform& canvasRoot, const HudSettings& settings);

// The confetti is shot from the bottom corners of the view in front of `confettiAnchor` (the
// game camera; the scene root when null). Without `buildMultiplier` the screen makes its own
// widget with `multiplierData`.
FinishSuccessPanel& BuildFinishSuccessPanel(Scene& scene, Transform& canvasRoot,
                                            const HudSettings& settings, Transform* confettiAnchor,
                                            const RewardMultiplierData& multiplierData = {},
                                            const RewardMultiplierBuilder& buildMultiplier = {});

FinishFailPanel& BuildFinishFailPanel(Scene& scene, Transform& canvasRoot,
                                      const HudSettings& settings);

// The reward multiplier's widget in the success screen's look: five segments on an arc, the
// swinging needle, the base gold, the claim button with what it pays and the late skip.
RewardMultiplier& BuildRewardMultiplier(Transform& parent, const HudSettings& settings,
                                        const RewardMultiplierData& data);

// The hand cursor on a canvas of its own drawn over every other (`sortingOrder`); it lets every
// touch through.
HandController& BuildHandController(Scene& scene, const HudSettings& settings,
                                    int sortingOrder = 1000);

// An invisible touch area filling `parent` that starts play when a finger goes down on it.
TapToStart& BuildTapToStart(Transform& parent);

// One confetti burst with the authored look, emitting up its local +y.
ParticleSystem& BuildConfetti(Scene& scene, Transform* parent, const HudSettings::Confetti& look);

}  // namespace zorvik
