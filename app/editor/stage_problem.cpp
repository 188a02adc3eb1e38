/*
 * Turns the stage reader's refusal into an explanation a designer can act on. StageSave::Problem
 * alone decides whether anything is wrong; when it does return words, Find runs the checks of the
 * anonymous namespace one after another and takes the first answer. The checks only read the
 * stage, so their order in Find settles which complaint wins when several apply. If none of them
 * answers, the reader's own words are passed on.
 */
#include "app/editor/stage_problem.h"

#include <map>
#include <optional>

#include "app/editor/block_name.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/stage_save.h"

namespace zorvik {

namespace {

std::vector<Int3> CellsOf(const GridBlock& block) {
    std::vector<Int3> cells;
    for (const GridTile& tile : block.tiles) cells.push_back(tile.position);
    return cells;
}

std::string SpawnCells(const GridBlock& spawner) {
    return CellName(spawner.spawnPos1) + " and " + CellName(spawner.spawnPos2);
}

// A spawner standing upright puts its blocks onto itself, or above the box: either way the
// reader refuses it, and the way out is the same.
std::optional<StageProblem> UprightSpawner(const GridLevelData& stage) {
    // Compares the first two tiles without looking at how many there are, so a spawner must have
    // at least two. Tiles at (2, 0, 1) and (2, 1, 1) differ in y and are reported; (2, 0, 1) and
    // (3, 0, 1) share y = 0 and pass.
    for (const GridBlockPtr& block : stage.gridBlocks)
        if (block->type == BlockType::Spawner &&
            block->tiles[0].position.y != block->tiles[1].position.y)
            return StageProblem{BlockName(*block) +
                                    " stands upright, so it would put its blocks onto itself; "
                                    "lay it flat",
                                CellsOf(*block)};
    return std::nullopt;
}

// The reader's checks in its own order, each put in the designer's words.

std::optional<StageProblem> SpawnOutsideTheBox(const GridLevelData& stage) {
    for (const GridBlockPtr& block : stage.gridBlocks) {
        if (block->type != BlockType::Spawner) continue;
        if (GridHelper::IsInside(block->spawnPos1, stage.resolution) &&
            GridHelper::IsInside(block->spawnPos2, stage.resolution))
            continue;
        // Both spawn cells are marked even when just one lies outside, so the list can hold cells
        // beyond the grid.
        std::vector<Int3> cells = CellsOf(*block);
        cells.insert(cells.end(), {block->spawnPos1, block->spawnPos2});
        return StageProblem{BlockName(*block) + " would put its blocks at " + SpawnCells(*block) +
                                ", outside the box; move it away from the edge, or add it again "
                                "with its two cells clicked the other way round",
                            cells};
    }
    return std::nullopt;
}

std::optional<StageProblem> SpawnCellsTaken(const GridLevelData& stage) {
    // Filled completely before a spawner is looked at, so that a block later in the list counts as
    // well. The pointers are borrowed from the stage and serve only during this call.
    std::map<Int3, const GridBlock*> filled;
    for (const GridBlockPtr& block : stage.gridBlocks)
        for (const GridTile& tile : block->tiles) filled[tile.position] = block.get();
    // Grows as the loop goes, so a clash is found at the later of two spawners and the message
    // names the earlier one first.
    std::map<Int3, const GridBlock*> spawnOwner;
    for (const GridBlockPtr& block : stage.gridBlocks) {
        if (block->type != BlockType::Spawner) continue;
        for (const Int3 cell : {block->spawnPos1, block->spawnPos2}) {
            std::vector<Int3> cells = CellsOf(*block);
            cells.push_back(cell);
            if (const auto on = filled.find(cell); on != filled.end())
                return StageProblem{BlockName(*block) + " puts its blocks at " +
                                        SpawnCells(*block) + ", but " + CellName(cell) +
                                        " is taken by " + BlockName(*on->second) +
                                        "; the two cells beside a spawner stay free for what it "
                                        "spawns",
                                    cells};
            if (const auto other = spawnOwner.find(cell); other != spawnOwner.end())
                return StageProblem{BlockName(*other->second) + " and " + BlockName(*block) +
                                        " both put their blocks at " + CellName(cell),
                                    cells};
        }
        // Entered only after both cells have passed, so a spawner is not compared with itself.
        spawnOwner[block->spawnPos1] = block.get();
        spawnOwner[block->spawnPos2] = block.get();
    }
    return std::nullopt;
}

// One Playable block, or one spawner with something in its list, is enough; a spawner with an
// empty list does not count. The problem has no cells, since no place is to blame.
std::optional<StageProblem> NothingToTap(const GridLevelData& stage) {
    for (const GridBlockPtr& block : stage.gridBlocks) {
        if (block->type == BlockType::Playable) return std::nullopt;
        if (block->type == BlockType::Spawner && !block->spawnList.empty()) return std::nullopt;
    }
    return StageProblem{
        "there is no block to tap; add a Playable block, or a spawner with colours to spawn", {}};
}

}  // namespace

StageProblem StageProblem::Find(const GridLevelData& stage) {
    // An empty answer from the reader ends the matter, so the checks below cannot refuse a stage
    // the reader accepts.
    const std::string readerSays = StageSave::Problem(stage);
    if (readerSays.empty()) return {};
    // UprightSpawner goes first because such a spawner could also be caught by the next two
    // checks, whose advice would not help.
    for (const auto check : {UprightSpawner, SpawnOutsideTheBox, SpawnCellsTaken, NothingToTap})
        if (std::optional<StageProblem> problem = check(stage)) return std::move(*problem);
    // Nothing the editor's own actions make: the reader's words are the best there are.
    return StageProblem{"the game would not load it (" + readerSays + ")", {}};
}

}  // namespace zorvik
