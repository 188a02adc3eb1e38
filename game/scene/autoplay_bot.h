#pragma once
// A player for tests and demos: in the menu it claims the login reward and spins the wheel when
// either is ready (through their buttons), then it starts a game, clears each stage by tapping the
// blocks a solver picked (falling back to the first free block it can see), closes the powers
// tutorial, leaves the level-end screens through their own buttons (claiming the multiplier,
// retrying a loss), watches the leaderboard's climb and closes it, and after a given number of
// finished levels prints a JSON summary and asks the game to quit.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_state.h"
#include "game/puzzle/grid_level_data.h"
#include "game/scene/autoplay_planner.h"

namespace zorvik {

class BonusRun;
class GameBlock;
class GridController;
class LeaderboardPanel;
class LeagueUpPanel;
class LoginRewardsController;
class PlayerRankSystem;
class RateUsPanel;
class WheelController;
class RoadRunnerGame;

class AutoplayBot : public Component {
public:
    struct Summary {
        int levelsWon = 0;
        int levelsLost = 0;
        int finalSavedLevel = 0;
        int gold = 0;
        int gems = 0;
        // The index of the next login reward (the number claimed so far).
        int loginDay = 0;
        // Wheel spins the bot made in this run.
        int spins = 0;
        // Bonus runs the bot ran to the finish.
        int bonusRuns = 0;
        // Leaderboard climbs watched to their end, and the stored rank, score and league.
        int leaderboardRuns = 0;
        int leaderboardRank = 0;
        int leaderboardScore = 0;
        int league = 0;
        double gameSeconds = 0;
        std::string ToJson() const;
    };

    int levelsToPlay = 1;
    float secondsBetweenTaps = 0.3f;
    // How long it waits on a screen before acting, as a person would.
    float secondsOnScreen = 0.6f;
    // Where the summary goes when the run is over (stdout by default).
    std::function<void(const Summary&)> onFinished;

    const Summary& Result() const { return _summary; }
    bool IsDone() const { return _done; }

protected:
    void Start() override;
    void Update() override;

private:
    void ActInMenu();
    // Takes an earned bonus run through its offer; true while one is on.
    bool ActOnBonusRun();
    void SteerRunner(RoadRunnerGame& game);
    void LiftFinger();
    // Claims the login reward and spins the wheel when either is ready.
    void CollectInMenu();
    // True while the leaderboard (or its promotion) covers the menu; presses their buttons.
    bool WaitForLeaderboard();
    void ActInGameplay();
    void ActOnLevelEnd(bool won);
    void Finish();
    GridController* ActiveGrid() const;
    void Plan(const std::shared_ptr<const GridLevelData>& stage);
    GameBlock* PlannedBlock(GridController& grid);
    GameBlock* FirstFreeBlock(GridController& grid) const;

    // One of the scene's objects the bot watches every frame, found once, shown or not: a search
    // of the whole scene each frame would be most of a frame's time in the menu.
    template <class T>
    struct Watched {
        Ref<T> ref;
        bool looked = false;
        bool found = false;
        // The object, shown or not.
        T* Find(Scene& scene);
        // The object while it is shown, else null.
        T* Shown(Scene& scene);
    };

    Summary _summary;
    Watched<LeaderboardPanel> _board;
    Watched<LeagueUpPanel> _promotion;
    Watched<BonusRun> _bonusRun;
    Watched<RateUsPanel> _rating;
    Watched<LoginRewardsController> _login;
    Watched<WheelController> _wheel;
    Watched<PlayerRankSystem> _ranks;
    AutoplayPlanner _planner;
    bool _done = false;
    GameState _seenState = GameState::None;
    float _stateTime = 0;
    float _sinceTap = 0;
    bool _endHandled = false;
    bool _pressedOnScreen = false;
    const GridLevelData* _plannedStage = nullptr;
    std::vector<Int3> _plannedCells;
    std::size_t _nextPlanned = 0;
    // The bonus run: the finger the bot steers with, where it is, the run being counted.
    bool _fingerDown = false;
    Vec2 _finger{0, 0};
    bool _inBonusRun = false;
    bool _bonusCounted = false;
    float _bonusTime = 0;
};

}  // namespace zorvik
