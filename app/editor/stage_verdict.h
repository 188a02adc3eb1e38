#pragma once
// What the solver says of the stage being edited, worked out off the main thread so that a click
// never waits for it: whether the stage can be won with the game's dock, how often a player
// tapping at random wins, and how many dock slots stay free at the tightest moment of the roomiest
// winning path. A new request replaces one still waiting; a search already running finishes and
// its verdict is dropped when a newer stage was asked for meanwhile.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/puzzle/grid_level_data.h"
#include "game/puzzle/level_solver.h"

namespace zorvik {

struct StageVerdict {
    enum class Kind { Winnable, NotWinnable, Undecided, Refused };

    Kind kind = Kind::Undecided;
    std::string problem;       // Refused: why the solver cannot look at it
    double randomWinRate = 0;  // share of kRandomGames games won by random taps
    int leastFree = -1;        // Winnable: dock slots left free at the tightest moment
    bool leastFreeProven = false;
    long long stateLimit = 0;  // Undecided: where the search stopped

    // The games every tool quotes, so that the editor and the content check agree.
    static constexpr int kRandomGames = LevelSolver::kRateGames;
    static constexpr std::uint64_t kRandomSeed = LevelSolver::kRateSeed;

    // The verdict in a few short lines, as the panel and the script print it.
    std::vector<std::string> Lines() const;
};

// Runs the solver on `stage` (on the calling thread).
StageVerdict JudgeStage(const GridLevelData& stage, long long stateLimit);

class VerdictWorker {
public:
    explicit VerdictWorker(long long stateLimit);
    ~VerdictWorker();
    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    // Judges `stage` next; the layout must not change any more (the editor hands in snapshots).
    void Request(GridLevelDataPtr stage);
    // Nothing is wanted any more: a search still running is dropped when it ends.
    void Forget();
    // The verdict on the stage requested last, once it is ready; each is handed out once.
    std::optional<StageVerdict> TakeLatest();
    // Whether the stage requested last still waits for its verdict.
    bool IsBusy() const;
    // Blocks until the stage requested last is judged (scripts, tests).
    void WaitUntilDone();

private:
    void Run();

    const long long _stateLimit;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    GridLevelDataPtr _pending;
    unsigned long long _requested = 0;  // number of the stage requested last
    unsigned long long _judged = 0;     // number of the stage whose verdict is in _verdict
    std::optional<StageVerdict> _verdict;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace zorvik
