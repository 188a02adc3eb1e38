#include "game/scene/autoplay_planner.h"

#include <system_error>

#include "game/puzzle/level_solver.h"

namespace zorvik {

namespace {

// A build without threads cannot hand the search to one.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// The bot's search budget: far more than any shipped stage needs.
constexpr long long kStateLimit = 400'000;

}  // namespace

AutoplayPlanner::~AutoplayPlanner() {
    // A search still running holds the stage; wait for it before either goes.
    if (_plan.valid()) _plan.wait();
}

void AutoplayPlanner::Prepare(const std::shared_ptr<const GridLevelData>& stage) {
    if (!stage || stage == _stage) return;
    if (_plan.valid()) _plan.wait();
    _stage = stage;
    auto search = [stage] { return Solve(*stage); };
    if (kThreads) {
        try {
            _plan = std::async(std::launch::async, search);
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the search runs when the plan is taken.
        }
    }
    _plan = std::async(std::launch::deferred, search);
}

AutoplayPlanner::Plan AutoplayPlanner::Take(const std::shared_ptr<const GridLevelData>& stage) {
    Prepare(stage);
    if (!stage || !_plan.valid()) return {};
    return _plan.get();
}

AutoplayPlanner::Plan AutoplayPlanner::Solve(const GridLevelData& stage) {
    Plan plan;
    const LevelSolver solver(stage);
    if (!solver.Problem().empty()) return plan;
    plan.searched = true;
    const LevelSolver::Solution solution = solver.Solve(1, kStateLimit);
    if (!solution.winnable) return plan;
    plan.proven = true;
    for (int tap : solution.taps) plan.cells.push_back(solver.CellOf(tap));
    return plan;
}

}  // namespace zorvik
