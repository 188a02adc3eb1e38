/*
 * Judges a stage with the level solver and does so on a background thread. JudgeStage merges
 * random games and a search into one verdict, which Lines puts into words. In VerdictWorker one
 * mutex guards the pending stage, the finished verdict and two counters: Request raises
 * _requested, Run sets _judged to the number it worked on, and equal counters mean that nothing is
 * outstanding. Run lets go of the mutex while it searches, so callers are not held up by the
 * solver.
 */
#include "app/editor/stage_verdict.h"

#include <cstdio>

#include "game/puzzle/level_solver.h"

namespace zorvik {

namespace {

// Takes a share, not a percentage: 0.256 becomes "25.6 %".
std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100.0);
    return text;
}

}  // namespace

std::vector<std::string> StageVerdict::Lines() const {
    switch (kind) {
        case Kind::Refused:
            return {"The solver cannot judge it: " + problem};
        case Kind::NotWinnable:
            return {
                "Not winnable: every way of taking the blocks fills the dock or leaves "
                "blocks that can no longer be taken"};
        case Kind::Undecided:
            return {"Undecided: the solver stopped at its limit of " + std::to_string(stateLimit) +
                        " positions without finding a way to win",
                    "Random play wins " + Percent(randomWinRate)};
        case Kind::Winnable:
            break;
    }
    // A stage won by a random game can be Winnable although the search found no path, hence the
    // case below 1. Otherwise an unproven 2 reads "2 or more" and a proven one just "2".
    const std::string room = leastFree < 1
                                 ? "not found within the search limit"
                                 : std::to_string(leastFree) + (leastFreeProven ? "" : " or more");
    return {"Winnable",
            "Random play wins " + Percent(randomWinRate) + " of " + std::to_string(kRandomGames) +
                " games",
            "Least free dock slots on the best path: " + room};
}

StageVerdict JudgeStage(const GridLevelData& stage, long long stateLimit) {
    StageVerdict verdict;
    verdict.stateLimit = stateLimit;
    const LevelSolver solver(stage);
    if (!solver.Problem().empty()) {
        verdict.kind = StageVerdict::Kind::Refused;
        verdict.problem = solver.Problem();
        return verdict;
    }
    verdict.randomWinRate =
        solver.RandomWinRate(StageVerdict::kRandomGames, StageVerdict::kRandomSeed);
    const LevelSolver::Room room =
        solver.LeastFreeSlotsOnBestPath(LevelSolver::kCheckRoomBudget, stateLimit);
    verdict.leastFree = room.leastFree;
    verdict.leastFreeProven = room.proven;
    // A random game that was won proves the stage as well as a search does.
    if (room.leastFree >= 1 || verdict.randomWinRate > 0)
        verdict.kind = StageVerdict::Kind::Winnable;
    else if (room.proven)
        verdict.kind = StageVerdict::Kind::NotWinnable;
    else
        verdict.kind = StageVerdict::Kind::Undecided;
    return verdict;
}

// The thread starts Run at once, which is why _thread is declared last: the mutex, conditions and
// counters must exist before it.
VerdictWorker::VerdictWorker(long long stateLimit)
    : _stateLimit(stateLimit), _thread([this] { Run(); }) {}

// Setting _stop under the lock keeps Run from missing the wake-up between its test and its sleep.
// The lock must be released before the join, or Run could not take it again. A search under way is
// waited for, as _stop is read only between searches.
VerdictWorker::~VerdictWorker() {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void VerdictWorker::Request(GridLevelDataPtr stage) {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _pending = std::move(stage);
        ++_requested;
        _verdict.reset();
    }
    _wake.notify_all();
}

void VerdictWorker::Forget() {
    const std::lock_guard<std::mutex> lock(_mutex);
    _pending.reset();
    // Raises the number and marks it judged in one step. If number 5 is being searched, both
    // counters become 6, and Run drops its result because 5 is no longer the latest.
    _judged = ++_requested;
    _verdict.reset();
    _done.notify_all();
}

std::optional<StageVerdict> VerdictWorker::TakeLatest() {
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_judged != _requested) return std::nullopt;
    std::optional<StageVerdict> verdict = std::move(_verdict);
    // Moving from an optional leaves it engaged, so it is emptied here; otherwise a second call
    // would hand out a moved-from verdict.
    _verdict.reset();
    return verdict;
}

bool VerdictWorker::IsBusy() const {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _judged != _requested;
}

void VerdictWorker::WaitUntilDone() {
    std::unique_lock<std::mutex> lock(_mutex);
    // Returns at once when nothing was ever requested, since both counters start at 0.
    _done.wait(lock, [this] { return _judged == _requested || _stop; });
}

void VerdictWorker::Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || _pending; });
        if (_stop) return;
        const GridLevelDataPtr stage = std::move(_pending);
        _pending.reset();
        // Read under the same lock that took the stage, so number and stage belong together.
        const unsigned long long number = _requested;
        lock.unlock();
        StageVerdict verdict = JudgeStage(*stage, _stateLimit);
        lock.lock();
        // A newer stage was asked for while this one was judged: its verdict is the one wanted.
        if (number != _requested) continue;
        _verdict = std::move(verdict);
        _judged = number;
        _done.notify_all();
    }
}

}  // namespace zorvik
