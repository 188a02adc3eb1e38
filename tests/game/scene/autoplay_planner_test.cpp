// The bot's plans are worked out off the frame: whenever a plan is taken, it is the solver's
// answer for the stage asked about, and a search still running when the planner goes holds what
// it reads.

#include "game/scene/autoplay_planner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/puzzle/level_solver.h"
#include "game/puzzle/stage_file.h"

namespace zorvik {
namespace {

std::shared_ptr<const GridLevelData> Shipped(const std::string& name) {
    const StageFile::Result read =
        StageFile::Load(std::filesystem::path(ZORVIK_SOURCE_DIR) / "content/levels" / name);
    EXPECT_TRUE(read.Ok()) << read.problems.Summary();
    return read.data;
}

std::vector<Int3> SolverCells(const GridLevelData& stage) {
    const LevelSolver solver(stage);
    std::vector<Int3> cells;
    for (int tap : solver.Solve(1, 400'000).taps) cells.push_back(solver.CellOf(tap));
    return cells;
}

TEST(AutoplayPlannerTest, TheTakenPlanIsTheSolversWhateverWasPreparedBefore) {
    const auto first = Shipped("l01.json");
    const auto later = Shipped("l146.json");
    ASSERT_TRUE(first && later);
    struct Case {
        const char* what;
        std::shared_ptr<const GridLevelData> prepared;  // null: nothing prepared
        std::shared_ptr<const GridLevelData> taken;
    };
    const Case cases[] = {
        {"prepared, then taken", later, later},
        {"taken without being prepared", nullptr, later},
        {"another stage prepared", first, later},
    };
    for (const Case& c : cases) {
        AutoplayPlanner planner;
        if (c.prepared) planner.Prepare(c.prepared);
        const AutoplayPlanner::Plan plan = planner.Take(c.taken);
        EXPECT_TRUE(plan.searched && plan.proven) << c.what;
        EXPECT_FALSE(plan.cells.empty()) << c.what;
        EXPECT_EQ(plan.cells, SolverCells(*c.taken)) << c.what;
    }
}

TEST(AutoplayPlannerTest, AStagesPlanIsHandedOutOnce) {
    AutoplayPlanner planner;
    const auto stage = Shipped("l01.json");
    planner.Prepare(stage);
    planner.Prepare(stage);  // the same stage again: the search already running stays
    EXPECT_FALSE(planner.Take(stage).cells.empty());
    const AutoplayPlanner::Plan again = planner.Take(stage);
    EXPECT_TRUE(again.cells.empty());
    EXPECT_FALSE(again.proven);
}

TEST(AutoplayPlannerTest, APlannerGoingMidSearchLeavesNothingBehind) {
    // The stage's only owner is the search: under the sanitizers a search reading a freed stage,
    // or a thread outliving its planner, fails here.
    for (const char* name : {"l146.json", "l99_2.json"}) {
        AutoplayPlanner planner;
        planner.Prepare(Shipped(name));
    }
    AutoplayPlanner planner;
    planner.Prepare(Shipped("l146.json"));
    planner.Prepare(Shipped("l01.json"));  // the first search is waited for before the next
    EXPECT_FALSE(planner.Take(nullptr).proven);
}

}  // namespace
}  // namespace zorvik
