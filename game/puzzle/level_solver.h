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
    // A search that expands more states than this gives up and says so (Solution::gaveUp)
    // instead of running on. Every state it has seen is kept, so this bounds its memory too: at
    // most four times the limit in slots of 8 bytes for each 64 blocks of the stage (16 to 64 MB).
    static constexpr long long kStateLimit = 1'000'000;
    // The standard measure of how hard a stage is: the share of this many random games won, the
    // games dealt from this seed. Every tool and the generator quote it, so their figures agree.
    static constexpr int kRateGames = 1000;
    static constexpr std::uint64_t kRateSeed = 1;
    // What the content check (and the editor's verdict, so that the two agree) searches for a
    // first winning sequence, and for each improvement of the best path's room: far more than any
    // shipped stage needs (a few dozen), so that a stage beyond it is worth a designer's look.
    static constexpr long long kCheckStateLimit = 200'000;
    static constexpr long long kCheckRoomBudget = 20'000;

    struct Solution {
        bool winnable = false;
        std::vector<int> taps;        // blocks tapped, in order (a connected pair is one tap)
        long long statesVisited = 0;  // states expanded by the search
        bool gaveUp = false;          // the search hit its state limit before deciding
    };

    // The most empty slots a winning sequence keeps after every placement.
    struct Room {
        int leastFree = -1;   // -1: no winning sequence
        bool proven = false;  // false: a better sequence may exist beyond the search budget
        long long statesVisited = 0;
    };

    explicit LevelSolver(const GridLevelData& stage, int dockSlots = kDefaultDockSlots);

    // Empty when the stage can be analysed; otherwise why not (too many blocks).
    const std::string& Problem() const { return _problem; }

    // A winning tap sequence in which at least `minFreeSlots` slots stay empty after every
    // placement (at least one always does: a full dock loses).
    Solution Solve(int minFreeSlots = 1, long long stateLimit = kStateLimit) const;
    // The best path's room, searching at most `firstLimit` states for a first winning sequence and
    // `budget` states for each improvement on it.
    Room LeastFreeSlotsOnBestPath(long long budget = 200'000,
                                  long long firstLimit = kStateLimit) const;
    // Share of `games` games won by a player tapping uniformly among the blocks a tap would take.
    double RandomWinRate(int games, std::uint64_t seed) const;
    // The number of those games won. The first n games of a seed are the same whatever `games`.
    int RandomWins(int games, std::uint64_t seed) const;
    // Mean number of blocks a tap would take, over the states along `taps`.
    double MeanChoices(const std::vector<int>& taps) const;
    // The fewest empty slots after any placement along `taps`.
    int LeastFreeOnPath(const std::vector<int>& taps) const;

    // The blocks a tap would take after `taps` (which must each have been such a block then).
    std::vector<int> TapsAfter(const std::vector<int>& taps) const;
    // Empty slots after `taps`, or -1 once a placement along them left none (the stage is lost).
    int FreeSlotsAfter(const std::vector<int>& taps) const;
    // Blocks in the box after `taps` (a spawner's later blocks are not in it yet).
    int BlocksInBoxAfter(const std::vector<int>& taps) const;
    // The cell of the block's first tile, where its model stands.
    Int3 CellOf(int block) const { return _blocks[std::size_t(block)].firstCell; }
    TileColor ColorOf(int block) const { return _blocks[std::size_t(block)].color; }
    // Where the block comes from: its place in the layout's gridBlocks (a spawner's, for a spawned
    // block) and, for a spawned block, its place in the spawner's list (-1 for an authored block).
    int LayoutIndexOf(int block) const { return _blocks[std::size_t(block)].layoutIndex; }
    int SpawnIndexOf(int block) const { return _blocks[std::size_t(block)].spawnIndex; }
    // The block taken with it by the same tap, or -1.
    int PartnerOf(int block) const { return _blocks[std::size_t(block)].partner; }

    // Every block the stage can ever hand out (spawned ones included), and the total per colour.
    int BlockCount() const { return int(_blocks.size()); }
    std::array<int, 9> ColorCounts() const;
    std::string DescribeTap(int block) const;

private:
    static constexpr std::size_t kWords = kMaxBlocks / 64;
    using Bits = std::array<std::uint64_t, kWords>;
    struct Block {
        Int3 firstCell;
        TileColor color = TileColor::Green;
        bool boxed = false;
        int partner = -1;
        int spawner = -1;  // index of the spawner among the layout's blocks, for spawned blocks
        int spawnIndex = -1;
        int layoutIndex = 0;
        bool neverFree = false;  // under a fixed block, or standing upright
        Bits blockers{};         // blocks that may fill a cell above one of its cells
        Bits openers{};          // blocks touching it (they open its box when taken)
    };
    struct Walk;
    class Seen;

    void Build(const GridLevelData& stage);
    static bool Has(const Bits& s, int i) { return (s[std::size_t(i) >> 6] >> (i & 63)) & 1u; }
    static void Set(Bits& s, int i) { s[std::size_t(i) >> 6] |= std::uint64_t(1) << (i & 63); }
    static bool Meets(const Bits& a, const Bits& b);
    // The blocks in the box for this set of taken blocks.
    Bits Present(const Bits& taken) const;
    // Whether a tap on block i would take it (and its partner), given `occupied` dock slots.
    bool CanTap(const Bits& taken, const Bits& present, int i, int occupied) const;
    void Taps(const Walk& walk, std::vector<int>& out) const;
    // Takes block i (its partner first); false when a placement leaves too few empty slots.
    bool Apply(Walk& walk, int i, int minFree) const;
    bool Search(const Walk& walk, int minFree, long long limit, std::vector<int>& path,
                Solution& result, Seen& seen) const;

    std::vector<Block> _blocks;
    Bits _all{};
    Bits _chained{};  // spawned blocks that follow the one just before them
    int _dockSlots;
    std::string _problem;
};

}  // namespace zorvik
