#pragma once
// The screen after a won level: confetti from both sides, the screen's elements popping in one
// after another, the success sound and 10 gold flying from the middle of the screen into the
// counter. Then either the reward multiplier opens or a continue button leads back to the menu.
//
// The level's gold (the 10, and the multiplier's base when the screen offers it) is paid when the
// level is won, in the same frame as the level number, before this screen even shows: however
// the player leaves, by a button, by closing the game or by a kill, it is saved. The coins here
// only show it arriving; a claim of the multiplier adds just its extra.

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/economy/currency_controller.h"
#include "game/economy/reward_multiplier.h"
#include "game/ui/panel_animator.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class GameplayController;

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

    // The gold a won level is worth on this screen.
    int LevelRewardGold() const;
    // Pays LevelRewardGold() into the main gold counter, which stores it at once and shows it as
    // the screen hands it over: the 10 when its coins land, the base at the multiplier's claim or
    // skip, whatever is left when the screen goes.
    void PayLevelReward();
    // Makes every win of `gameplay` pay in its own frame.
    void PayOnEveryWinOf(GameplayController& gameplay);

    void OnShowPanel() override;
    void OnHidePanel(bool faded) override;

protected:
    void Awake() override;

private:
    static void ReturnMenu();
    static CurrencyController* MainGold();
};

}  // namespace zorvik
