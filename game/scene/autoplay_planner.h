#pragma once
// Works out the bot's taps for a stage on a thread of its own, from the moment the stage is built
// (under the menu's fade), so that the solver's search is never part of a frame. The answer does
// not depend on when it is read: taking it before the search has ended waits for it. A browser
// build without threads searches when the answer is taken.

#include <future>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "game/puzzle/grid_level_data.h"

namespace zorvik {

class AutoplayPlanner {
public:
    struct Plan {
        std::vector<Int3> cells;  // the first cell of each block to tap, in order
        bool searched = false;    // false: the stage is beyond the solver (too many blocks)
        bool proven = false;      // false: no winning sequence was found; play by eye
    };

    AutoplayPlanner() = default;
    AutoplayPlanner(const AutoplayPlanner&) = delete;
    AutoplayPlanner& operator=(const AutoplayPlanner&) = delete;
    ~AutoplayPlanner();

    // Starts working out `stage`, unless it is the stage last prepared.
    void Prepare(const std::shared_ptr<const GridLevelData>& stage);
    // The plan for `stage`, prepared now if it was not. A stage's plan is handed out once.
    Plan Take(const std::shared_ptr<const GridLevelData>& stage);

    // The search itself.
    static Plan Solve(const GridLevelData& stage);

private:
    std::shared_ptr<const GridLevelData> _stage;
    std::future<Plan> _plan;
};

}  // namespace zorvik
