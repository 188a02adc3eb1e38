#pragma once
// Decides whether a stage can be cleared, and how hard it is, under the rules of play with a dock
// of a given number of slots. Undo and shuffle are left out: the solver proves a stage without
// them.
//
// The state of a stage is the set of blocks taken so far, counting every block a spawner will ever
// produce as a block of its own. That set says everything:
//  - an authored block is in the box until it is taken;
//  - a spawner's k-th block is in the box once its (k-1)-th is taken and until it is taken itself,
//    since a spawner always refills the two cells its last block freed;
//  - a boxed block opens when any block touching it is taken, and it is always in the box before
//    then (it cannot be taken while boxed), so it is open exactly when a neighbour is in the set;
//  - every placement matches at once, so the dock holds, per colour, the number of that colour
//    taken modulo three, and the slots in use are the sum of those.
// Blocks spawned during play start boxed only on a grid whose `boxed` switch is on; the ships of
// the game keep it off, and the solver assumes so.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzle/grid_level_data.h"

namespace zorvik {

class LevelSolver {
public:
    static constexpr int kMaxBlocks = 256;
    static constexpr int kDefaultDockSlots = 7;
    // A search that expands more states than this gives up instead of running on.
    static constexpr long long kStateLimit = 4'000'000;

    struct Solution {
        bool winnable = false;
        std::vector<int> taps;        // blocks tapped, in order (a connected pair is one tap)
        long long statesVisited = 0;  // states expanded by the search
        bool gaveUp = false;          // the search hit its state limit before deciding
    };

    explicit LevelSolver(const GridLevelData& stage, int dockSlots = kDefaultDockSlots);

    // Empty when the stage can be analysed; otherwise why not (too many blocks).
    const std::string& Problem() const { return _problem; }

    // A winning tap sequence in which at least `minFreeSlots` slots stay empty after every
    // placement (at least one always does: a full dock loses).
    Solution Solve(int minFreeSlots = 1) const;
    // The most empty slots a winning sequence can keep after every placement; -1 if none wins.
    int LeastFreeSlotsOnBestPath() const;
    // Share of `games` games won by a player tapping uniformly among the blocks a tap would take.
    double RandomWinRate(int games, std::uint64_t seed) const;
    // Mean number of blocks a tap would take, over the states along `taps`.
    double MeanChoices(const std::vector<int>& taps) const;

    // Every block the stage can ever hand out (spawned ones included), and the total per colour.
    int BlockCount() const { return int(_blocks.size()); }
    std::array<int, 9> ColorCounts() const;
    std::string DescribeTap(int block) const;

private:
    using State = std::array<std::uint64_t, kMaxBlocks / 64>;
    struct Block {
        std::array<int, 2> cells{-1, -1};
        Int3 firstCell;
        TileColor color = TileColor::Green;
        bool boxed = false;
        int partner = -1;
        int spawner = -1;  // index of the spawner among the layout's blocks, for spawned blocks
        int spawnIndex = 0;
        int previous = -1;          // the block of the same spawner spawned before this one
        bool neverFree = false;     // under a fixed block, or standing upright
        std::vector<int> blockers;  // blocks that may fill a cell above one of its cells
        std::vector<int> openers;   // blocks touching it (they open its box when taken)
    };
    struct Walk;
    struct Seen;

    void Build(const GridLevelData& stage);
    static bool Has(const State& s, int i) { return (s[std::size_t(i) >> 6] >> (i & 63)) & 1u; }
    static void Set(State& s, int i) { s[std::size_t(i) >> 6] |= std::uint64_t(1) << (i & 63); }
    static void Clear(State& s, int i) {
        s[std::size_t(i) >> 6] &= ~(std::uint64_t(1) << (i & 63));
    }
    bool IsPresent(const State& s, int i) const;
    bool IsClear(const State& s, int i) const;
    // Whether a tap on block i would take it (and its partner), given `occupied` dock slots.
    bool CanTap(const State& s, int i, int occupied) const;
    void Taps(const State& s, int occupied, std::vector<int>& out) const;
    // Takes block i (its partner first); false when a placement leaves too few empty slots.
    bool Apply(Walk& walk, int i, int minFree) const;
    bool Search(Walk& walk, int minFree, std::vector<int>& path, Solution& result,
                Seen& seen) const;

    std::vector<Block> _blocks;
    int _dockSlots;
    std::string _problem;
};

}  // namespace zorvik
