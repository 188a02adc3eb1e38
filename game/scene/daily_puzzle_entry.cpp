/*
 * Puts the daily puzzle on an event panel and starts it on request. The row's status is worked out
 * anew from DailyPuzzle at each call: the payout while today still pays, a countdown afterwards.
 * Starting goes from the game manager through the gameplay controller to the level controller,
 * which must be given the one-off stage before the manager is asked to start play.
 */
#include "game/scene/daily_puzzle_entry.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/economy/currency_manager.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/puzzle/daily_puzzle.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/retention/countdown_text.h"

namespace zorvik {

namespace {

std::string Say(const char* phrase, Localization::Tokens tokens = {}) {
    return Localization::Translate(phrase, phrase, tokens);
}

double SecondsToTomorrow() {
    // The clock is read once, so both halves of the subtraction mean the same day even at
    // midnight. At 22:30 the next midnight is 5400 seconds away.
    const DateTime now = Clock::Now();
    return (now.Date().AddDays(1) - now).TotalSeconds();
}

EventEntry::Status DailyPuzzleStatus() {
    const int today = DailyPuzzle::Today();
    const std::string streak = std::to_string(DailyPuzzle::StreakOn(today));
    if (DailyPuzzle::Pays(today))
        return {Say("Win today for {gold} gold, streak {days}",
                    {{"gold", std::to_string(DailyPuzzle::NextReward(today))}, {"days", streak}}),
                true};
    return {Say("Streak {days}, next puzzle in {time}",
                {{"days", streak}, {"time", CountdownText(SecondsToTomorrow())}})};
}

}  // namespace

bool StartDailyPuzzle() {
    GameManager* manager = GameManager::Instance;
    GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr;
    GridLevelController* levels = gameplay ? gameplay->levelController.Get() : nullptr;
    // A missing manager or gameplay controller also leaves `levels` null, so this one test makes
    // `manager` safe to use after it.
    if (!levels || manager->CurrentGameState() != GameState::Menu) return false;
    const int today = DailyPuzzle::Today();
    const GridLevelDataPtr stage = DailyPuzzle::StageFor(today);
    if (!stage) {
        Log::Warning("no daily puzzle could be made for today");
        return false;
    }
    // The callback keeps the day the puzzle was started on: one begun before midnight and won
    // after it is paid for the earlier day.
    levels->PlayOneOff(
        {{stage}},
        [today] {
            // A win that pays 0 raises no currency event.
            if (const int gold = DailyPuzzle::PayWin(today); gold > 0)
                CurrencyManager::OnCurrencyEarned(CurrencySaveController::CurrencyType::Gold, gold);
        },
        "Daily Puzzle");
    manager->CheckConnectionAndStartGameplay();
    return true;
}

namespace {

// The row's picture: four blocks of the puzzle's colours in a tipped square, drawn from shapes,
// so the day's puzzle reads as one at a glance.
void PuzzlePicture(EventEntry& row) {
    Transform* icon = row.transform.Find("Icon");
    Image* picture = icon ? icon->gameObject.GetComponent<Image>() : nullptr;
    if (!picture) return;
    // The row's own icon becomes an empty, see-through holder; the blocks are its children and so
    // share its tilt.
    picture->sprite = nullptr;
    picture->color = Rgba::Clear();
    icon->SetLocalEulerAngles({0, 0, -8});
    constexpr float kBlock = 44, kGap = 6;
    const Rgba colours[] = {ui::theme::kRed, ui::theme::kYellow, ui::theme::kBlue,
                            ui::theme::kGreen};
    for (int i = 0; i < 4; ++i) {
        Image& block = ui::CreateRoundedImage(*icon, "Block", {kBlock, kBlock}, colours[i], 10);
        block.borderWidth = 4;
        block.borderColor = ui::theme::kInk;
        block.raycastTarget = false;
        // (44 + 6) / 2 = 25, so the centres sit 25 from the middle and the blocks 6 apart. Block 0
        // lands at (-25, 25), the top left, and block 3 at (25, -25).
        const float step = (kBlock + kGap) * 0.5f;
        block.rectTransform().SetAnchoredPosition({i % 2 ? step : -step, i < 2 ? step : -step});
    }
}

}  // namespace

void AddDailyPuzzleEntry(EventPanel& events) {
    EventEntry& row = AddEventEntry(
        events, "play", "Daily Puzzle", [] { return DailyPuzzleStatus(); },
        [] { StartDailyPuzzle(); }, [] { return true; });
    PuzzlePicture(row);
}

}  // namespace zorvik
