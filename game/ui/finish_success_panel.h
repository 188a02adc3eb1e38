#pragma once
// The screen after a won level: confetti from both sides, the screen's elements popping in one
// after another, the success sound and 10 gold flying from the middle of the screen into the
// counter. Then either the reward multiplier opens or a continue button leads back to the menu.

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/economy/reward_multiplier.h"
#include "game/ui/panel_animator.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class FinishSuccessPanel : public UIPanel {
public:
    // The fixed reward of a won level: coins, the amount and the seconds after the show.
    static constexpr int kRewardGold = 10;
    static constexpr int kRewardCoins = 10;
    static constexpr float kRewardDelay = 0.5f;
    static inline const Vec2 kRewardViewportPoint{0.5f, 0.5f};

    // Whether the reward multiplier is used on this screen; read when the panel is created.
    bool rewardPanelActive = true;
    Ref<ParticleSystem> confettiLeft;
    Ref<ParticleSystem> confettiRight;
    Ref<Button> passButton;
    Ref<RewardMultiplier> rewardMultiplier;
    Ref<PanelAnimator> panelAnimator;
    // Shown only without the reward multiplier.
    Ref<Button> continueButton;

    void OnShowPanel() override;
    void OnHidePanel(bool faded) override;

protected:
    void Awake() override;

private:
    static void ReturnMenu();
};

}  // namespace zorvik
