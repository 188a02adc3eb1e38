#pragma once
// The bonus run between puzzle levels. Every few won levels earn one; the menu offers it when the
// player comes back from the win that earned it, and the event page keeps it for later. A run
// covers the menu with the fade, builds the road runner mini game, counts down and lets the
// runner go; reaching the finish pays the coins picked up and the finish bonus in gold, saved in
// that frame, and the result card flies it into the currency bar before the menu comes back.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "game/bonus/bonus_run_offer.h"
#include "game/bonus/bonus_run_panel.h"
#include "game/bonus/bonus_run_result_panel.h"
#include "game/bonus/road_runner_game.h"
#include "game/core/game_state.h"
#include "game/economy/currency_controller.h"
#include "game/runtimes/bonus_run_data.h"
#include "game/runtimes/mini_game_controller.h"
#include "game/ui/fade_panel.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class BonusRun : public Component {
public:
    enum class Phase { Idle, CountingDown, Running, Result };

    BonusRunData data;
    Ref<MiniGameController> host;
    // The menu screen the run takes the place of.
    Ref<UIPanel> menuPanel;
    Ref<BonusRunPanel> hud;
    Ref<BonusRunResultPanel> resultPanel;
    Ref<BonusRunOffer> offer;
    Ref<FadePanel> fade;
    Ref<CurrencyController> gold;
    // Seconds after the menu comes back before an earned run is offered.
    float offerDelay = 0.8f;
    // What may show over the menu after a win (the leaderboard's climb, a promotion): the offer
    // waits until each is closed.
    std::vector<Ref<UIPanel>> offerAfter;

    // A run reached its finish and was paid (the gold it paid).
    Event<int> OnRunPaid;

    bool IsReady() const;
    int WinsToNext() const;
    Phase CurrentPhase() const { return _phase; }
    bool IsPlaying() const { return _phase != Phase::Idle || _entering; }
    RoadRunnerGame* ActiveGame() const;

    // Opens the offer pop-up (from the event page, or after the win that earned a run).
    void Offer();
    // Starts an earned run from the menu; false when none is earned or one is on.
    bool Begin();
    // Back to the menu; a run left before its finish stays earned.
    void Leave();
    // The result card's button: the gold flies in, then the menu comes back.
    void Collect();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameplayFinished(bool success);
    void OnGameStateChanged(GameState oldState, GameState newState);
    // Offers the earned run once the menu is free, looking again every little while.
    void OfferWhenFree(float delay);
    void Enter();
    void OnCompleted(MiniGame& miniGame);
    void ShowResult();
    void Exit();
    // Hides the menu behind the run without switching it off: its pages keep their timers.
    void SetMenuVisible(bool visible);

    Phase _phase = Phase::Idle;
    bool _entering = false;
    bool _offerPending = false;
    int _paid = 0;
    int _paidCoins = 0;
    Tween _pending;
};

}  // namespace zorvik
