// Why a stage cannot be played, as the designer reads it: each fault the editor's actions can make
// is named by its blocks' cells in plain words, with the cells to mark, and the editor says
// nothing exactly when the game's stage reader takes the stage.

#include "app/editor/stage_problem.h"

#include <gtest/gtest.h>

#include "game/puzzle/stage_save.h"
#include "tests/editor/editor_fixture.h"

namespace zorvik::test {
namespace {

// A spawner from `a` to `b` with its spawn cells where the grid puts them.
GridBlockPtr Spawner(Int3 a, Int3 b, std::vector<TileColor> list = {TileColor::Red}) {
    auto block = Domino(TileColor::Green, a, b);
    block->type = BlockType::Spawner;
    const Int3 d = b - a;
    // The offset is `d` turned a quarter in the x-z plane, so the order of the two cells picks the
    // side. From (0, 0, 0) to (1, 0, 0) the spawn cells lie at z = 1; with the cells swapped, `d`
    // is (-1, 0, 0) and they lie at z = -1. An upright `d` of (0, 1, 0) stays as it is, so
    // spawnPos1 lands on `b`, the spawner's own upper cell.
    block->spawnPos1 = a + Int3{-d.z, d.y, d.x};
    block->spawnPos2 = block->spawnPos1 + d;
    block->spawnList = std::move(list);
    return block;
}

GridBlockPtr StaticAt(Int3 cell) {
    auto block = std::make_shared<GridBlock>();
    block->type = BlockType::Static;
    block->tileColor = TileColor::Gray;
    // The tile refers back to its block by a raw pointer, which keeps nothing alive; the returned
    // shared pointer must be held for as long as the tiles are read.
    block->tiles = {{block.get(), cell}};
    return block;
}

TEST(StageProblemTest, EachFaultIsNamedByItsCellsAndMarked) {
    const struct {
        const char* name;
        std::vector<GridBlockPtr> blocks;
        std::string text;
        // Compared in order: a spawner's own two cells come first, then any cells in dispute.
        // Where two spawners clash, the later one is marked, with the shared cell.
        std::vector<Int3> cells;
    } cases[] = {
        {"a playable stage", {Domino(TileColor::Red, {0, 0, 0}, {1, 0, 0})}, "", {}},
        {"a spawner with room beside it", {Spawner({0, 0, 0}, {1, 0, 0})}, "", {}},
        {"nothing at all",
         {},
         "there is no block to tap; add a Playable block, or a spawner with colours to spawn",
         {}},
        {"a static block and an empty spawner",
         {StaticAt({3, 0, 3}), Spawner({0, 0, 0}, {1, 0, 0}, {})},
         "there is no block to tap; add a Playable block, or a spawner with colours to spawn",
         {}},
        {"a spawner facing out of the box",
         {Spawner({1, 0, 0}, {0, 0, 0})},
         "the spawner at (1, 0, 0) would put its blocks at (1, 0, -1) and (0, 0, -1), outside "
         "the box; move it away from the edge, or add it again with its two cells clicked the "
         "other way round",
         {{1, 0, 0}, {0, 0, 0}, {1, 0, -1}, {0, 0, -1}}},
        {"an upright spawner",
         {Spawner({0, 0, 0}, {0, 1, 0})},
         "the spawner at (0, 0, 0) stands upright, so it would put its blocks onto itself; lay "
         "it flat",
         {{0, 0, 0}, {0, 1, 0}}},
        {"a block on a spawn cell",
         {Spawner({0, 0, 0}, {1, 0, 0}), Domino(TileColor::Blue, {1, 0, 1}, {2, 0, 1})},
         "the spawner at (0, 0, 0) puts its blocks at (0, 0, 1) and (1, 0, 1), but (1, 0, 1) is "
         "taken by the Blue block at (1, 0, 1); the two cells beside a spawner stay free for what "
         "it spawns",
         {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}},
        {"a static block on a spawn cell",
         {Spawner({0, 0, 0}, {1, 0, 0}), StaticAt({0, 0, 1})},
         "the spawner at (0, 0, 0) puts its blocks at (0, 0, 1) and (1, 0, 1), but (0, 0, 1) is "
         "taken by the static block at (0, 0, 1); the two cells beside a spawner stay free for "
         "what it spawns",
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
        {"two spawners sharing a spawn cell",
         {Spawner({0, 0, 0}, {1, 0, 0}), Spawner({2, 0, 1}, {2, 0, 2})},
         "the spawner at (0, 0, 0) and the spawner at (2, 0, 1) both put their blocks at "
         "(1, 0, 1)",
         {{2, 0, 1}, {2, 0, 2}, {1, 0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridLevelData stage;
        // Two layers high, so the upright spawner itself fits in the box. Its second spawn cell,
        // (0, 2, 0), does not, yet the expected text is about standing upright: that fault has to
        // win over the one about leaving the box.
        stage.resolution = {4, 2, 4};
        stage.gridBlocks = c.blocks;
        const StageProblem problem = StageProblem::Find(stage);
        EXPECT_EQ(problem.text, c.text);
        EXPECT_EQ(problem.cells, c.cells);
        // An empty answer from the reader means it takes the stage. Only emptiness is compared, so
        // the wording may differ while the verdicts must match.
        EXPECT_EQ(problem.IsEmpty(), StageSave::Problem(stage).empty())
            << "the editor and the game's reader disagree: " << StageSave::Problem(stage);
        EXPECT_EQ(problem.text.find("gridBlocks"), std::string::npos) << "no field names";
    }
}

TEST(StageProblemTest, AFaultTheEditorDoesNotMakeStillSaysWhatTheGameRefuses) {
    // A pair whose partner does not point back: only a hand-edited file holds one.
    GridLevelData stage;
    stage.resolution = {4, 1, 4};
    auto a = Domino(TileColor::Red, {0, 0, 0}, {1, 0, 0});
    auto b = Domino(TileColor::Red, {0, 0, 1}, {1, 0, 1});
    a->isConnected = true;
    a->isConnector = true;
    // This is a cell of `b`, so the link does lead to a real block; `b` is given no link of its
    // own, which leaves the pair one-sided.
    a->connectedBlockPos = {0, 0, 1};
    stage.gridBlocks = {a, b};
    const StageProblem problem = StageProblem::Find(stage);
    EXPECT_EQ(problem.text, "the game would not load it (" + StageSave::Problem(stage) + ")");
    // The expected text above is built from the reader's own answer and could match with empty
    // brackets; this proves that the reader gives a reason.
    EXPECT_FALSE(StageSave::Problem(stage).empty());
}

}  // namespace
}  // namespace zorvik::test
