// Generated stages: the same targets give the same file, every kept stage is one the solver wins
// with colours in threes and a random-play win rate within the tolerance, and targets no stage can
// meet are refused with the reason.

#include "game/puzzle/stage_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "game/puzzle/grid_helper.h"
#include "game/puzzle/level_solver.h"
#include "game/puzzle/stage_file.h"

namespace zorvik {
namespace {

using BlockType = GridController::BlockType;

// Short name for the factory function. The arguments are ship, box, number of colours, number of
// blocks, win rate and tolerance. All of them must be given, because a call through a function
// pointer can't use default arguments.
constexpr auto Targets = &StageTargets::Of;

// What a stage holds, counted the way the targets count it.
struct Census {
    // Blocks waiting in a spawner go into `spawned` and not into `playable`, so the two can be
    // checked against separate targets. Their colours still join `colours`, since a colour that
    // appears only in a queue is part of the stage too.
    int playable = 0, spawners = 0, spawned = 0, statics = 0, boxed = 0, connected = 0;
    std::set<int> colours, layers;

    explicit Census(const GridLevelData& stage) {
        for (const GridBlockPtr& block : stage.gridBlocks) {
            switch (block->type) {
                case BlockType::Playable:
                    ++playable;
                    colours.insert(int(block->tileColor));
                    // The first tile stands for the whole block here, so `layers` holds the
                    // heights at which Playable blocks have their first tile. Spawners and statics
                    // don't count towards it.
                    layers.insert(block->tiles[0].position.y);
                    boxed += block->isBoxed;
                    // Counts blocks, not links, so a pair adds 2. That is why the test compares it
                    // with twice the number of pairs.
                    connected += block->isConnected;
                    break;
                case BlockType::Spawner:
                    ++spawners;
                    spawned += int(block->spawnList.size());
                    for (TileColor c : block->spawnList) colours.insert(int(c));
                    break;
                case BlockType::Static:
                    ++statics;
                    break;
            }
        }
    }
};

// Determinism matters because a stage has to be reproducible from its recorded targets. The other
// seed is generated between the two equal runs, so state carried over from one call to the next
// would show up as a difference.
TEST(StageGeneratorTest, TheSameTargetsGiveTheSameFileAndAnotherSeedAnother) {
    StageTargets targets = Targets(GridLevelData::ShipType::Big, {6, 3, 8}, 5, 30, 0.10, 0.04);
    targets.spawners = 1;
    targets.pairs = 1;
    targets.boxed = 2;
    targets.statics = 2;
    const StageGenerator::Result first = StageGenerator::Generate(targets);
    ASSERT_TRUE(first.Ok()) << first.problem;
    StageTargets other = targets;
    other.seed = 2;
    const StageGenerator::Result second = StageGenerator::Generate(other);
    ASSERT_TRUE(second.Ok()) << second.problem;
    const StageGenerator::Result again = StageGenerator::Generate(targets);
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(StageFile::Write(*again.stage), StageFile::Write(*first.stage));
    // Equal files could still come from searches of different length; the same number of tries
    // shows that both took the same route.
    EXPECT_EQ(again.tried, first.tried);
    EXPECT_NE(StageFile::Write(*second.stage), StageFile::Write(*first.stage));
}

// Each kind of stage the levels use, from a small ship's first layers to a big ship full of
// special blocks.
TEST(StageGeneratorTest, AKeptStageMeetsItsTargetsAndIsProvenWinnable) {
    using Ship = GridLevelData::ShipType;
    struct Case {
        const char* what;
        StageTargets targets;
    };
    std::vector<Case> cases = {
        {"small and easy", Targets(Ship::Small, {4, 2, 4}, 3, 12, 0.9, 0.1)},
        {"small, three layers", Targets(Ship::Small, {4, 3, 4}, 4, 18, 0.3, 0.06)},
        {"big", Targets(Ship::Big, {6, 3, 8}, 5, 36, 0.06, 0.03)},
        {"big, four layers", Targets(Ship::Big, {6, 4, 8}, 6, 45, 0.02, 0.015)},
    };
    // Uses the special blocks together, so that they compete for room. The targets mean 2 x 3 = 6
    // blocks in spawner queues and 2 x 2 = 4 connected blocks, which the census has to find
    // exactly.
    StageTargets special = Targets(Ship::Big, {6, 3, 8}, 5, 33, 0.08, 0.04);
    special.spawners = 2;
    special.spawnerBlocks = 3;
    special.boxed = 4;
    special.pairs = 2;
    special.statics = 3;
    cases.push_back({"every special block", special});
    StageTargets smallSpecial = Targets(Ship::Small, {4, 3, 4}, 4, 18, 0.25, 0.08);
    smallSpecial.spawners = 1;
    smallSpecial.boxed = 1;
    smallSpecial.pairs = 1;
    smallSpecial.statics = 1;
    cases.push_back({"a small ship's special blocks", smallSpecial});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StageTargets& t = c.targets;
        const StageGenerator::Result result = StageGenerator::Generate(t);
        // A failed ASSERT leaves the whole test, so the cases after it don't run; the trace above
        // names the one that failed.
        ASSERT_TRUE(result.Ok()) << result.problem;
        const GridLevelData& stage = *result.stage;
        EXPECT_EQ(stage.shipType, t.ship);
        EXPECT_EQ(stage.resolution, t.resolution);
        ASSERT_TRUE(stage.generator);
        // The stage carries the targets it was made from, and comparing the whole record catches a
        // target that was changed during generation.
        EXPECT_EQ(*stage.generator, t);

        const Census census(stage);
        EXPECT_EQ(census.playable, t.AuthoredBlocks());
        EXPECT_EQ(census.spawners, t.spawners);
        EXPECT_EQ(census.spawned, t.spawners * t.spawnerBlocks);
        EXPECT_EQ(census.statics, t.statics);
        EXPECT_EQ(census.boxed, t.boxed);
        EXPECT_EQ(census.connected, 2 * t.pairs);
        EXPECT_EQ(int(census.colours.size()), t.colours);
        EXPECT_EQ(int(census.layers.size()), t.layers);

        // The file the game reads: it loads without a warning, and the solver wins it.
        const std::string text = StageFile::Write(stage);
        const StageFile::Result read = StageFile::Parse(text, "levels/generated.json");
        ASSERT_TRUE(read.Ok()) << read.problems.Summary() << "\n" << text;
        EXPECT_TRUE(read.problems.Warnings().empty()) << text;
        const LevelSolver solver(*read.data);
        EXPECT_TRUE(solver.Solve().winnable) << text;
        // Blocks leave in threes of one colour, so a colour with, say, 4 blocks would leave one
        // over.
        for (int n : solver.ColorCounts()) EXPECT_EQ(n % 3, 0) << text;
        const double rate = solver.RandomWinRate(LevelSolver::kRateGames, LevelSolver::kRateSeed);
        // Playing the same number of games with the same seed makes the rate repeatable, so the
        // generator's own figure can be expected again and not just a value near it. It also shows
        // that writing and parsing changed nothing that affects play.
        EXPECT_DOUBLE_EQ(rate, result.WinRate());
        // The small addition keeps a rate that lies right on the edge of the tolerance from
        // failing through rounding.
        EXPECT_NEAR(rate, t.winRate, t.tolerance + 1e-9) << text;
    }
}

TEST(StageGeneratorTest, TargetsNoStageCanMeetAreRefusedWithTheReason) {
    // Targets that raise no objection themselves: 12 blocks of 2 cells fill 24 of the 4 x 2 x 4 =
    // 32 cells, and 3 colours need only 9 blocks. Each row changes a copy of them.
    const StageTargets base = Targets(GridLevelData::ShipType::Small, {4, 2, 4}, 3, 12, 0.5, 0.1);
    struct Case {
        const char* what;
        std::function<void(StageTargets&)> change;
        const char* reason;
    };
    // The figures in the reasons can be followed by hand. 18 blocks and a static need 18 x 2 + 1 =
    // 37 cells. Three spawners take 4 bottom cells each, their two tiles and two spawn cells, and
    // with 5 statics that makes 17, while a layer has 4 x 4 = 16. Four pairs and five boxes need 4
    // x 2 + 5 = 13 blocks. The row with 8 colours raises the blocks to 24, three for each, so that
    // the palette is the reason given.
    const Case cases[] = {
        {"more blocks than cells",
         [](StageTargets& t) {
             t.blocks = 18;
             t.statics = 1;
         },
         "need 37 cells; the box has 32"},
        {"blocks that cannot come in threes", [](StageTargets& t) { t.blocks = 13; },
         "13 blocks cannot come in threes"},
        {"too few blocks for the colours", [](StageTargets& t) { t.colours = 5; },
         "5 colours need at least 15 blocks"},
        {"more colours than the palette",
         [](StageTargets& t) {
             t.colours = 8;
             t.blocks = 24;
         },
         "from 1 to 7 colours, not 8"},
        {"more layers than the box", [](StageTargets& t) { t.layers = 3; }, "the box has 2 layers"},
        {"spawners handing out more than all", [](StageTargets& t) { t.spawners = 5; },
         "make more than the 12 blocks"},
        {"spawners crowding the floor",
         [](StageTargets& t) {
             t.resolution.y = 3;
             t.spawners = 3;
             t.spawnerBlocks = 1;
             t.statics = 5;
         },
         "bottom layer, which has 16 cells; they need 17"},
        {"pairs and boxes beyond the blocks",
         [](StageTargets& t) {
             t.pairs = 4;
             t.boxed = 5;
         },
         "need 13 laid-out blocks; there are 12"},
        {"nobody wins by chance", [](StageTargets& t) { t.winRate = 0; }, "a win rate of 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageTargets t = base;
        c.change(t);
        const StageGenerator::Result result = StageGenerator::Generate(t);
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.problem.find(c.reason), std::string::npos) << result.problem;
        EXPECT_EQ(result.tried, 0) << "refused before anything is dealt";
    }
}

TEST(StageGeneratorTest, AWinRateOutOfReachIsReportedWithTheClosestFound) {
    // 6 colours in 18 blocks leave exactly three of each, which passes the checks made beforehand,
    // but random play is not expected to win nine games in ten. The search therefore has to run
    // and give up, in contrast to the refusals above, where `tried` stays 0.
    StageTargets t = Targets(GridLevelData::ShipType::Small, {4, 3, 4}, 6, 18, 0.9, 0.02);
    const StageGenerator::Result result = StageGenerator::Generate(t);
    EXPECT_FALSE(result.Ok());
    EXPECT_GT(result.tried, 0);
    EXPECT_NE(result.problem.find("the closest random win rate was"), std::string::npos)
        << result.problem;
    // Rates are kept as fractions and shown as percentages with one decimal: 0.9 becomes 90.0 %
    // and 0.02 becomes 2.0 %.
    EXPECT_NE(result.problem.find("asked for 90.0 % within 2.0 %"), std::string::npos)
        << result.problem;
}

}  // namespace
}  // namespace zorvik
