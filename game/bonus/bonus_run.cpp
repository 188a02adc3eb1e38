/*
 * Carries a bonus run from the win that earns it to the gold it pays. A win sets _offerPending and
 * the return to the menu opens the offer; from there control goes through Begin, Enter,
 * OnCompleted, ShowResult, Collect, Leave and Exit, with _phase telling how far it has come.
 * _entering covers the fades, when _phase is Idle but a run is still opening or closing. _pending
 * is the one timer shared by the offer, the result card and the way out, so starting a new wait
 * first kills the last.
 */
#include "game/bonus/bonus_run.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/services/developer_console.h"
#include "engine/ui/canvas_group.h"
#include "game/bonus/bonus_run_stock.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/feedback/camera_controller.h"
#include "game/feedback/haptic_manager.h"
#include "game/ui/extension_method.h"

namespace zorvik {

namespace {
constexpr Vec2 kScreenMiddle{0.5f, 0.5f};
}  // namespace

void BonusRun::Awake() {
    EventManager::GameplayFinished.Subscribe(this, &BonusRun::OnGameplayFinished);
    EventManager::GameStateChanged.Subscribe(this, &BonusRun::OnGameStateChanged);
    if (hud) hud->HidePanel(false);
    if (resultPanel) resultPanel->HidePanel(false);
    if (resultPanel && resultPanel->collectButton) {
        resultPanel->collectButton->onClick.Subscribe(this, &BonusRun::Collect);
        ExtensionMethod::PlayButtonClickSound(*resultPanel->collectButton);
    }
    if (hud && hud->leaveButton) {
        hud->leaveButton->onClick.Subscribe(this, &BonusRun::Leave);
        ExtensionMethod::PlayButtonClickSound(*hud->leaveButton);
    }
    if (offer) {
        // The pop-up calls these later from its own code, so each tests its Ref first and
        // otherwise answers not ready, zero wins or nothing.
        const Ref<BonusRun> self = this;
        offer->isReady = [self] { return self && self->IsReady(); };
        offer->winsToNext = [self] { return self ? self->WinsToNext() : 0; };
        offer->play = [self] {
            if (self) self->Begin();
        };
    }
    if (host) host->OnMiniGameCompleted.Subscribe(this, &BonusRun::OnCompleted);
    // For designers trying a road: a run at once, without five wins first.
    DeveloperConsole::Register(
        this,
        {"bonus-run", "Earn a bonus run and offer it", {}, [this](const DeveloperConsole::Values&) {
             BonusRunStock::Earn();
             Offer();
             return std::string("A bonus run is ready");
         }});
}

// The two events are static and would go on calling a destroyed component, and the callback in
// _pending holds a plain `this`.
void BonusRun::OnDestroy() {
    EventManager::GameplayFinished.Unsubscribe(this, &BonusRun::OnGameplayFinished);
    EventManager::GameStateChanged.Unsubscribe(this, &BonusRun::OnGameStateChanged);
    _pending.Kill();
}

bool BonusRun::IsReady() const {
    return BonusRunStock::Ready() > 0;
}

int BonusRun::WinsToNext() const {
    return BonusRunStock::WinsToNext(LevelSaveData::GetLevel(), data.everyWonLevels);
}

// Null without a host, and also when the active mini game is not a RoadRunnerGame.
RoadRunnerGame* BonusRun::ActiveGame() const {
    return host ? dynamic_cast<RoadRunnerGame*>(host->ActiveMiniGame()) : nullptr;
}

// The saved level has moved on by the time the win is announced.
void BonusRun::OnGameplayFinished(bool success) {
    if (!success || !BonusRunStock::EarnedByWin(LevelSaveData::GetLevel(), data.everyWonLevels))
        return;
    BonusRunStock::Earn();
    // Only remembered here, because the pop-up belongs over the menu; OnGameStateChanged acts on
    // it.
    _offerPending = true;
}

void BonusRun::OnGameStateChanged(GameState, GameState newState) {
    if (newState != GameState::Menu || !_offerPending) return;
    // Cleared before the wait starts, so one win leads to one offer however often the menu is
    // entered again.
    _offerPending = false;
    OfferWhenFree(offerDelay);
}

// The state is tested when the delay ends, not when it starts, since the player may have begun a
// run or left the menu meanwhile; the offer is then dropped, but the run stays earned. A panel in
// the way restarts the wait: with the default delay it looks at 0.8 s, then about 1.3 s, 1.8 s and
// so on.
void BonusRun::OfferWhenFree(float delay) {
    _pending.Kill();
    _pending = tween::DelayedCall(delay, [this] {
        const GameManager* manager = GameManager::Instance;
        if (IsPlaying() || !manager || manager->CurrentGameState() != GameState::Menu || !IsReady())
            return;
        for (const Ref<UIPanel>& panel : offerAfter)
            if (panel && panel->IsShown() && panel->gameObject.IsActiveInHierarchy())
                return OfferWhenFree(0.5f);
        Offer();
    });
}

void BonusRun::Offer() {
    if (BonusRunOffer* popup = offer.Get()) popup->Open();
}

// Without a GameManager the menu test is skipped. Nothing is taken from the stock here;
// OnCompleted does that.
bool BonusRun::Begin() {
    const GameManager* manager = GameManager::Instance;
    if (IsPlaying() || !IsReady() || !host) return false;
    if (manager && manager->CurrentGameState() != GameState::Menu) return false;
    // Makes IsPlaying true while _phase is still Idle, which turns away a second Begin during the
    // fade. It must come before Enter, which clears it and runs at once when there is no fade.
    _entering = true;
    if (BonusRunOffer* popup = offer.Get()) popup->Close();
    if (FadePanel* cover = fade.Get()) {
        cover->PlayFadeAnimation([this] { Enter(); }, nullptr);
    } else {
        Enter();
    }
    return true;
}

void BonusRun::Enter() {
    _entering = false;
    auto* game = dynamic_cast<RoadRunnerGame*>(host->CreateMiniGame(0));
    // _phase is still Idle and the menu still visible here, so giving up leaves the player in the
    // menu.
    if (!game) return;
    SetMenuVisible(false);
    game->Prepare();
    _phase = Phase::CountingDown;
    if (BonusRunPanel* panel = hud.Get()) {
        panel->game = game;
        panel->gameObject.SetActive(true);
        // Comes before the countdown because OnShowPanel hides the countdown text and clears the
        // last run's readings.
        panel->ShowPanel();
        const Ref<RoadRunnerGame> run = game;
        panel->PlayCountdown(data.countdownSeconds, [this, run] {
            if (!run) return;
            _phase = Phase::Running;
            run->Go();
        });
    } else {
        // Without a panel there is nothing to count on, so the runner sets off at once.
        _phase = Phase::Running;
        game->Go();
    }
}

// Paid in the frame the finish is reached: the gold is saved before any card shows it.
void BonusRun::OnCompleted(MiniGame& miniGame) {
    auto* game = dynamic_cast<RoadRunnerGame*>(&miniGame);
    // The phase test makes the payment happen once: a second completion finds Result and is
    // ignored.
    if (!game || _phase != Phase::Running) return;
    _paidCoins = game->Coins();
    _paid = data.Reward(_paidCoins);
    if (CurrencyController* counter = gold.Get()) counter->AddCurrencyShownLater(_paid);
    // Spending at the finish, not at the start, is what keeps an abandoned run in the stock.
    BonusRunStock::Spend();
    BonusRunStock::CountFinished();
    if (LevelController* levels = game->levelController.Get()) levels->IncreaseLevel(false);
    HapticManager::Haptic(HapticType::Success);
    // Set before the event is raised, so a listener that asks CurrentPhase already sees Result.
    _phase = Phase::Result;
    OnRunPaid.Raise(_paid);
    _pending.Kill();
    _pending = tween::DelayedCall(0.8f, [this] { ShowResult(); });
}

void BonusRun::ShowResult() {
    if (BonusRunResultPanel* card = resultPanel.Get()) {
        card->ShowResult(_paidCoins, _paid);
    } else {
        // With no card there is no button to press, so the run collects by itself and still ends.
        Collect();
    }
}

// _phase stays Result until Leave, so the button is switched off to stop a second press during the
// flight.
void BonusRun::Collect() {
    if (_phase != Phase::Result) return;
    if (BonusRunResultPanel* card = resultPanel.Get(); card && card->collectButton)
        card->collectButton->interactable = false;
    float wait = 0.2f;
    if (CurrencyController* counter = gold.Get(); counter && _paid > 0) {
        // One icon for every 3 gold, kept between 5 and 30: 9 gold gives 3, raised to 5; 60 gives
        // 20; 120 gives 40, cut to 30.
        const int icons = std::clamp(_paid / 3, 5, 30);
        counter->ShowCurrencyFlight(CurrencySaveController::CurrencyType::Gold, kScreenMiddle,
                                    icons, _paid);
        // The menu waits until the icons have flown, plus the 0.2 s.
        wait += counter->FlightTime();
    }
    // Tells Leave that no gold is left to release.
    _paid = 0;
    _pending.Kill();
    _pending = tween::DelayedCall(wait, [this] { Leave(); });
}

// Works from any phase but Idle, so a press during the opening fade does nothing.
void BonusRun::Leave() {
    if (_phase == Phase::Idle) return;
    // Whatever a card still held back shows now; nothing earned waits on an animation.
    if (CurrencyController* counter = gold.Get(); counter && _paid > 0) counter->ShowAllHeldBack();
    _paid = 0;
    _phase = Phase::Idle;
    // Also drops a result card still waiting its 0.8 s, which would otherwise open over the menu.
    _pending.Kill();
    if (FadePanel* cover = fade.Get()) {
        // _phase is already Idle, so despite its name this flag is what keeps Begin out until the
        // closing fade has called Exit.
        _entering = true;
        cover->PlayFadeAnimation(
            [this] {
                _entering = false;
                Exit();
            },
            nullptr);
    } else {
        Exit();
    }
}

void BonusRun::Exit() {
    if (BonusRunPanel* panel = hud.Get()) {
        // The panel lets go of the game and hides, which also kills its countdown, before the mini
        // game is destroyed below.
        panel->game = nullptr;
        panel->HidePanel(false);
    }
    if (BonusRunResultPanel* card = resultPanel.Get()) card->HidePanel(false);
    if (host) host->DestroyMiniGame();
    // Back to the view of the ship, cut while the cover is closed.
    if (GameManager::Instance && GameManager::Instance->gameplayController)
        if (CameraController* cameras =
                GameManager::Instance->gameplayController->cameraController.Get())
            cameras->ActivateStartCamera();
    SetMenuVisible(true);
}

void BonusRun::SetMenuVisible(bool visible) {
    UIPanel* menu = menuPanel.Get();
    if (!menu) return;
    // Alpha only makes the menu unseen; the other two settings keep it from taking presses meant
    // for the run.
    CanvasGroup& group = menu->CanvasGroup();
    group.alpha = visible ? 1.0f : 0.0f;
    group.interactable = visible;
    group.blocksRaycasts = visible;
}

}  // namespace zorvik
