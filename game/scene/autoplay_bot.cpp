#include "game/scene/autoplay_bot.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/frame_demand.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/button.h"
#include "game/bonus/bonus_run.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/core/player_pref_keys.h"
#include "game/economy/currency_manager.h"
#include "game/economy/currency_save_controller.h"
#include "game/leaderboard/leaderboard_panel.h"
#include "game/leaderboard/league_system.h"
#include "game/leaderboard/league_up_panel.h"
#include "game/leaderboard/player_rank_system.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_controller.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/ship.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/rate_us_panel.h"
#include "game/retention/wheel_controller.h"
#include "game/runtimes/input_handler.h"
#include "game/ui/finish_fail_panel.h"
#include "game/ui/finish_success_panel.h"
#include "game/ui/powers_tutorial.h"

namespace zorvik {

namespace {

// Far from the mouse (finger 0) and any real finger.
constexpr int kBotFinger = 9;

// Presses a button the way a finger would, if a finger could: only a shown, interactable one.
bool Press(const Ref<Button>& button) {
    Button* target = button.Get();
    if (!target || !target->gameObject.IsActiveInHierarchy() || !target->IsInteractable())
        return false;
    target->onClick.Raise();
    return true;
}

}  // namespace

template <class T>
T* AutoplayBot::Watched<T>::Find(Scene& scene) {
    // Looked for again only when the one found has gone.
    if (!looked || (found && !ref)) {
        ref = scene.FindObjectOfType<T>(true);
        looked = true;
        found = ref.Get() != nullptr;
    }
    return ref.Get();
}

template <class T>
T* AutoplayBot::Watched<T>::Shown(Scene& scene) {
    T* target = Find(scene);
    return target && target->gameObject.IsActiveInHierarchy() ? target : nullptr;
}

std::string AutoplayBot::Summary::ToJson() const {
    nlohmann::json json{{"levelsWon", levelsWon},
                        {"levelsLost", levelsLost},
                        {"finalSavedLevel", finalSavedLevel},
                        {"gold", gold},
                        {"gems", gems},
                        {"loginDay", loginDay},
                        {"spins", spins},
                        {"bonusRuns", bonusRuns},
                        {"leaderboardRuns", leaderboardRuns},
                        {"leaderboardRank", leaderboardRank},
                        {"leaderboardScore", leaderboardScore},
                        {"league", league},
                        {"gameSeconds", std::round(gameSeconds * 100.0) / 100.0}};
    return json.dump();
}

void AutoplayBot::Start() {
    // Each search walks the whole scene: made once here, not in the frame that needs it.
    Scene& scene = gameObject.scene;
    _board.Find(scene);
    _promotion.Find(scene);
    _bonusRun.Find(scene);
    _rating.Find(scene);
    _login.Find(scene);
    _wheel.Find(scene);
    _ranks.Find(scene);
}

void AutoplayBot::Update() {
    GameManager* manager = GameManager::Instance;
    if (_done || !manager) return;
    // The bot keeps time frame by frame, as a person watching would: the frames must keep coming.
    FrameDemand::RequestFrame();
    const GameState state = manager->CurrentGameState();
    if (state != _seenState) {
        _seenState = state;
        _stateTime = 0;
        _endHandled = false;
    }
    _stateTime += Time::DeltaTime();
    // The stage the next level plays is built under the menu's fade: its search starts then.
    if (GridController* grid = ActiveGrid()) _planner.Prepare(grid->levelData);
    switch (state) {
        case GameState::Menu:
            ActInMenu();
            break;
        case GameState::Gameplay:
            ActInGameplay();
            break;
        case GameState::FinishSuccess:
            ActOnLevelEnd(true);
            break;
        case GameState::FinishFail:
            ActOnLevelEnd(false);
            break;
        default:
            break;
    }
}

bool AutoplayBot::WaitForLeaderboard() {
    Scene& scene = gameObject.scene;
    auto* board = _board.Shown(scene);
    auto* promotion = _promotion.Shown(scene);
    if (!board && !promotion) return false;
    // The menu's wait starts again once the board has gone.
    _stateTime = 0;
    // The board is closed by its own continue, or by the promotion's.
    if ((promotion && Press(promotion->continueButton)) || (board && Press(board->continueButton)))
        ++_summary.leaderboardRuns;
    return true;
}

void AutoplayBot::ActInMenu() {
    if (WaitForLeaderboard()) return;
    if (ActOnBonusRun()) return;
    if (_stateTime < secondsOnScreen) return;
    _stateTime = -1e9f;  // once per visit
    CollectInMenu();
    GameManager::Instance->CheckConnectionAndStartGameplay();
}

// Through the pop-ups' own buttons, all at once so that the bot's pace through the levels stays
// what it was; a wheel set turning goes on and pays with its pop-up closed.
void AutoplayBot::CollectInMenu() {
    Scene& scene = gameObject.scene;
    if (auto* rating = _rating.Shown(scene))
        if (rating->IsShown()) Press(rating->backButton);
    auto* login = _login.Find(scene);
    if (login && login->IsRewardClaimable() && Press(login->loginRewardsButton)) {
        Press(login->claimButton);
        Press(login->closeButton);
    }
    auto* wheel = _wheel.Find(scene);
    if (wheel && wheel->IsFreeSpinReady() && Press(wheel->wheelButton)) {
        if (Press(wheel->spinButton)) ++_summary.spins;
        Press(wheel->quitButton);
    }
}

bool AutoplayBot::ActOnBonusRun() {
    BonusRun* run = _bonusRun.Shown(gameObject.scene);
    if (!run) return false;
    if (!run->IsPlaying()) {
        if (_inBonusRun) {
            // Back in the menu: look round it afresh, as on any return.
            _inBonusRun = false;
            _stateTime = 0;
            LiftFinger();
        }
        if (_stateTime < secondsOnScreen || !run->IsReady()) return false;
        // Through the offer's own button, as a player would.
        if (BonusRunOffer* offer = run->offer.Get()) {
            if (!offer->IsOpen()) run->Offer();
            Press(offer->playButton);
        }
        if (!run->IsPlaying()) return false;
        _inBonusRun = true;
        _bonusCounted = false;
        _bonusTime = 0;
        return true;
    }
    _inBonusRun = true;
    _bonusTime += Time::DeltaTime();
    RoadRunnerGame* game = run->ActiveGame();
    if (run->CurrentPhase() == BonusRun::Phase::Running && game) {
        SteerRunner(*game);
    } else if (run->CurrentPhase() == BonusRun::Phase::Result) {
        LiftFinger();
        if (!_bonusCounted) {
            _bonusCounted = true;
            ++_summary.bonusRuns;
            _bonusTime = 0;
        }
        if (_bonusTime > secondsOnScreen + 1.0f && run->resultPanel) {
            if (Press(run->resultPanel->collectButton)) _bonusTime = -1e9f;
        }
    }
    return true;
}

// A finger held on the water below the runner, dragged toward the side of the next coin ahead.
void AutoplayBot::SteerRunner(RoadRunnerGame& game) {
    PlayerController* runner = game.Runner();
    if (!runner) return;
    if (!_fingerDown) {
        _fingerDown = true;
        _finger = {Screen::Width() * 0.5f, Screen::Height() * 0.3f};
        Input::PointerDown(kBotFinger, _finger);
        return;
    }
    const Vec3 at = runner->transform.Position();
    float want = 0;
    float nearest = 1e9f;
    for (const Ref<RoadCoin>& coin : game.RoadCoins()) {
        if (!coin || coin->IsCollected()) continue;
        const Vec3 to = coin->transform.Position() - at;
        const float ahead = glm::dot(to, runner->transform.Forward());
        if (ahead > 0.5f && ahead < nearest) {
            nearest = ahead;
            want = glm::dot(to, runner->transform.Right());
        }
    }
    const float inches = (want - runner->Offset()) / std::max(runner->horizontalSpeed, 0.01f);
    const float pixels = std::clamp(inches * InputHandler::ScreenDPI, -30.0f, 30.0f);
    _finger.x = std::clamp(_finger.x + pixels, 1.0f, float(Screen::Width() - 1));
    Input::PointerMove(kBotFinger, _finger);
}

void AutoplayBot::LiftFinger() {
    if (!_fingerDown) return;
    _fingerDown = false;
    Input::PointerUp(kBotFinger, _finger);
}

void AutoplayBot::ActOnLevelEnd(bool won) {
    if (!_endHandled) {
        _endHandled = true;
        _pressedOnScreen = false;
        (won ? _summary.levelsWon : _summary.levelsLost)++;
    }
    const bool last = _summary.levelsWon + _summary.levelsLost >= levelsToPlay;
    // Long enough for the success screen's gold to land in the counter.
    if (_stateTime < secondsOnScreen + 3.0f) return;
    if (last) {
        Finish();
        return;
    }
    if (!_pressedOnScreen) {
        _pressedOnScreen = true;
        Scene& scene = gameObject.scene;
        bool pressed = false;
        if (won) {
            if (auto* panel = scene.FindObjectOfType<FinishSuccessPanel>()) {
                RewardMultiplier* multiplier = panel->rewardMultiplier.Get();
                pressed =
                    (multiplier && Press(multiplier->claimButton)) || Press(panel->continueButton);
            }
        } else if (auto* panel = scene.FindObjectOfType<FinishFailPanel>()) {
            pressed = Press(panel->retryButton);
        }
        if (!pressed) GameManager::Instance->ReturnMenu();
        return;
    }
    // A screen that did not move on after its button: leave the way the screens do.
    if (_stateTime > secondsOnScreen + 10.0f) GameManager::Instance->ReturnMenu();
}

void AutoplayBot::Finish() {
    _done = true;
    _summary.finalSavedLevel = LevelSaveData::GetLevel();
    _summary.gold = CurrencyManager::instance ? CurrencyManager::instance->GetCurrencyValue(
                                                    CurrencySaveController::CurrencyType::Gold)
                                              : 0;
    if (CurrencyManager* currencies = CurrencyManager::instance.Get())
        _summary.gems = currencies->GetCurrencyValue(CurrencySaveController::CurrencyType::Gem);
    _summary.loginDay = PlayerPrefKeys::GetLoginRewardsDay();
    if (auto* ranks = _ranks.Find(gameObject.scene)) {
        _summary.leaderboardRank = ranks->StoredRank();
        _summary.leaderboardScore = ranks->StoredScore();
    }
    _summary.league = PlayerPrefs::GetInt(LeagueSystem::League, 0);
    _summary.gameSeconds = Time::GameTime();
    if (onFinished) {
        onFinished(_summary);
    } else {
        std::printf("%s\n", _summary.ToJson().c_str());
        std::fflush(stdout);
    }
    gameObject.scene.RequestQuit();
}

GridController* AutoplayBot::ActiveGrid() const {
    GameplayController* gameplay = GameManager::Instance->gameplayController.Get();
    if (!gameplay || !gameplay->levelController) return nullptr;
    LevelLoader* loader = gameplay->levelController->levelLoader.Get();
    if (!loader || !loader->activeShip) return nullptr;
    return loader->activeShip->grid.Get();
}

void AutoplayBot::ActInGameplay() {
    GameplayController* gameplay = GameManager::Instance->gameplayController.Get();
    if (!gameplay) return;
    if (!gameplay->IsActive) {
        // An overlay (the powers tutorial) holds the stage: read it, then close it.
        if (_stateTime > secondsOnScreen + 1.0f) {
            if (auto* tutorial = gameObject.scene.FindObjectOfType<PowersTutorial>())
                Press(tutorial->button);
        }
        return;
    }
    GridController* grid = ActiveGrid();
    if (!grid || !grid->levelData) return;
    _sinceTap += Time::DeltaTime();
    if (_sinceTap < secondsBetweenTaps) return;
    if (_plannedStage != grid->levelData.get()) Plan(grid->levelData);
    GameBlock* block = PlannedBlock(*grid);
    if (!block) block = FirstFreeBlock(*grid);
    if (!block) return;
    _sinceTap = 0;
    block->OnMouseUp();
}

void AutoplayBot::Plan(const std::shared_ptr<const GridLevelData>& stage) {
    _plannedStage = stage.get();
    AutoplayPlanner::Plan plan = _planner.Take(stage);
    _plannedCells = std::move(plan.cells);
    _nextPlanned = 0;
    if (plan.searched && !plan.proven)
        Log::Info("autoplay: no proven way through this stage; playing by eye");
}

// The next planned block, if the grid still matches the plan.
GameBlock* AutoplayBot::PlannedBlock(GridController& grid) {
    while (_nextPlanned < _plannedCells.size()) {
        const Int3 cell = _plannedCells[_nextPlanned];
        GridController::GridBlockPtr block = grid.GetBlockAtPosition(cell);
        ++_nextPlanned;
        if (!block || !block->gameBlock || block->tiles.empty() ||
            !(block->tiles.front().position == cell))
            continue;
        if (!grid.CanMoveOut(*block)) continue;
        return block->gameBlock.Get();
    }
    return nullptr;
}

// Without a plan (or off it): the first block that can leave.
GameBlock* AutoplayBot::FirstFreeBlock(GridController& grid) const {
    for (const auto& block : grid.gridBlocks) {
        if (!block || block->type != GridController::BlockType::Playable || block->isBoxed)
            continue;
        if (block->gameBlock && grid.CanMoveOut(*block)) return block->gameBlock.Get();
    }
    return nullptr;
}

}  // namespace zorvik
