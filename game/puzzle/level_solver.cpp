/*
 * Plays a stage in memory to find out whether it can be won, how tight the dock gets and how
 * random play fares. Build turns the layout into numbered blocks with bit sets of what blocks or
 * opens each one; after that a game is just a Walk, the set of taken blocks plus the dock's
 * contents. Taps lists the legal moves of a Walk and Apply carries one out, and the search, the
 * random games and the replays of a given path are all built on the same rules. The stage data is
 * fixed after construction, so each query starts from a fresh Walk.
 */
#include "game/puzzle/level_solver.h"

#include <algorithm>
#include <bit>
#include <map>
#include <sstream>

#include "engine/core/random.h"
#include "game/puzzle/grid_helper.h"

namespace zorvik {

namespace {

constexpr Int3 kNeighbourSteps[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

}  // namespace

// A game in progress: which blocks are gone and what the dock holds.
struct LevelSolver::Walk {
    Bits taken{};
    std::array<int, 9> counts{};  // per colour, modulo three
    // Dock slots in use: the sum of the colour counts, plus one for each block whose colour is
    // outside the table.
    int occupied = 0;
    int takenCount = 0;

    // Places one block of `color`; false when the dock then has fewer than `minFree` empty slots.
    bool Place(TileColor color, int slots, int minFree) {
        const int c = int(color);
        // The third of a colour clears the two that wait and keeps no slot itself. With 7 slots
        // and 5 in use, two of them red, a red block leaves 3 in use and 4 free.
        if (c >= 0 && c < 9 && counts[std::size_t(c)] == 2) {
            counts[std::size_t(c)] = 0;
            occupied -= 2;
        } else {
            if (c >= 0 && c < 9) ++counts[std::size_t(c)];
            ++occupied;  // a colour outside the table never matches; the file reader refuses it
        }
        return slots - occupied >= minFree;
    }
};

// The sets of taken blocks already expanded: open addressing over a power-of-two table. A slot
// holds only the words the stage's blocks need, so a stage of up to 64 blocks costs 8 bytes a set.
class LevelSolver::Seen {
public:
    // Starts with 4096 slots, and Grow only doubles them, which keeps the count a power of two as
    // the mask in Place needs.
    explicit Seen(std::size_t words)
        : _words(std::max<std::size_t>(words, 1)), _table((1u << 12) * _words, kEmpty) {}

    // False when `s` was there already.
    bool Insert(const Bits& s) {
        // Keeps the table at most half full, so a probe always reaches an empty slot and ends. The
        // first 4096 slots take 2048 sets; the next insert doubles the table.
        if ((_count + 1) * 2 > Slots(_table)) Grow();
        if (!Place(_table, s.data())) return false;
        ++_count;
        return true;
    }

private:
    // Never a real set: every block taken is a won game, which is never expanded, and past the last
    // block no bit is ever set.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);

    std::size_t Slots(const std::vector<std::uint64_t>& table) const {
        return table.size() / _words;
    }
    bool IsEmpty(const std::uint64_t* slot) const {
        // All words have to match: with 128 blocks, a set holding exactly the first 64 has one
        // word of all ones and is still a real set.
        return std::all_of(slot, slot + _words, [](std::uint64_t w) { return w == kEmpty; });
    }
    // Every bit of every word reaches the low bits the table is indexed by.
    std::size_t Hash(const std::uint64_t* s) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (std::size_t w = 0; w < _words; ++w) {
            h ^= s[w];
            h ^= h >> 30;
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 27;
            h *= 0x94D049BB133111EBull;
            h ^= h >> 31;
        }
        return std::size_t(h);
    }
    bool Place(std::vector<std::uint64_t>& table, const std::uint64_t* s) const {
        const std::size_t mask = Slots(table) - 1;
        // Linear probing that wraps at the end of the table. Meeting an empty slot proves the set
        // is new, because entries are never removed.
        for (std::size_t i = Hash(s) & mask;; i = (i + 1) & mask) {
            std::uint64_t* slot = &table[i * _words];
            if (std::equal(slot, slot + _words, s)) return false;
            if (IsEmpty(slot)) {
                std::copy(s, s + _words, slot);
                return true;
            }
        }
    }
    void Grow() {
        std::vector<std::uint64_t> bigger(_table.size() * 2, kEmpty);
        // Each set is placed anew, because the wider mask can change its home slot; the number of
        // sets stays the same.
        for (std::size_t i = 0; i < Slots(_table); ++i)
            if (!IsEmpty(&_table[i * _words])) Place(bigger, &_table[i * _words]);
        _table.swap(bigger);
    }

    std::size_t _words;
    std::vector<std::uint64_t> _table;
    std::size_t _count = 0;
};

// If Build refuses the stage, no blocks remain: Solve then reports no win and RandomWins returns
// 0.
LevelSolver::LevelSolver(const GridLevelData& stage, int dockSlots) : _dockSlots(dockSlots) {
    Build(stage);
}

bool LevelSolver::Meets(const Bits& a, const Bits& b) {
    std::uint64_t any = 0;
    for (std::size_t w = 0; w < kWords; ++w) any |= a[w] & b[w];
    return any != 0;
}

void LevelSolver::Build(const GridLevelData& stage) {
    const Int3 r = stage.resolution;
    struct Source {
        std::array<Int3, 2> cells;
    };
    std::vector<Source> sources;
    std::map<Int3, std::vector<int>> occupants;  // blocks that may ever fill a cell
    std::map<Int3, bool> fixedCell;
    std::map<Int3, int> authoredAt;  // first tile of an authored block -> its index
    // Links are kept aside and resolved after the loop, since a partner may come later in the
    // layout.
    std::vector<std::pair<int, Int3>> partnerCells;

    for (std::size_t li = 0; li < stage.gridBlocks.size(); ++li) {
        const GridBlock& source = *stage.gridBlocks[li];
        if (source.type == BlockType::Playable && source.tiles.size() == 2) {
            Block block;
            block.firstCell = source.tiles[0].position;
            block.color = source.tileColor;
            block.boxed = source.isBoxed;
            block.layoutIndex = int(li);
            authoredAt[block.firstCell] = int(_blocks.size());
            if (source.isConnected)
                partnerCells.emplace_back(int(_blocks.size()), source.connectedBlockPos);
            sources.push_back({{source.tiles[0].position, source.tiles[1].position}});
            _blocks.push_back(block);
            continue;
        }
        // Tiles of everything that is not a two-tile playable block, a spawner's own tiles
        // included, stay for the whole game and block whatever lies below them.
        for (const GridTile& tile : source.tiles) fixedCell[tile.position] = true;
        if (source.type != BlockType::Spawner) continue;
        // Each entry of the spawn list becomes a block of its own on the same two cells. They are
        // added one after another, so the block that must go first always has the index just
        // below; Present relies on this.
        for (std::size_t k = 0; k < source.spawnList.size(); ++k) {
            Block block;
            block.firstCell = source.spawnPos1;
            block.color = source.spawnList[k];
            block.spawner = int(li);
            block.spawnIndex = int(k);
            block.layoutIndex = int(li);
            // The size limit is checked only after all blocks are counted, so until then no bit
            // past the set's range may be written.
            if (k > 0 && _blocks.size() < std::size_t(kMaxBlocks))
                Set(_chained, int(_blocks.size()));
            sources.push_back({{source.spawnPos1, source.spawnPos2}});
            _blocks.push_back(block);
        }
    }
    if (int(_blocks.size()) > kMaxBlocks) {
        _problem = "the stage hands out " + std::to_string(_blocks.size()) +
                   " blocks; the solver takes at most " + std::to_string(kMaxBlocks);
        _blocks.clear();
        _chained = {};
        return;
    }
    // A link counts only when it names the first tile of another authored block; a link to the
    // block itself or to any other cell is ignored.
    for (const auto& [index, cell] : partnerCells)
        if (auto found = authoredAt.find(cell); found != authoredAt.end() && found->second != index)
            _blocks[std::size_t(index)].partner = found->second;
    for (std::size_t i = 0; i < _blocks.size(); ++i) {
        Set(_all, int(i));
        for (const Int3& c : sources[i].cells) occupants[c].push_back(int(i));
    }

    for (std::size_t i = 0; i < _blocks.size(); ++i) {
        Block& block = _blocks[i];
        for (const Int3& c : sources[i].cells) {
            // A block needs its whole column clear up to the top of the box, not just the cell
            // above. A block covering (1,0,1) and (1,1,1) finds itself above its lower cell and so
            // can never be taken.
            for (int y = c.y + 1; y < r.y; ++y) {
                const Int3 above{c.x, y, c.z};
                if (fixedCell.count(above)) block.neverFree = true;
                for (int o : occupants[above]) {
                    if (o == int(i))
                        block.neverFree = true;
                    else
                        Set(block.blockers, o);
                }
            }
            // Any block that may fill one of the six cells around either tile is an opener: taking
            // one of them is enough to open a box.
            for (const Int3& step : kNeighbourSteps)
                if (auto found = occupants.find(c + step); found != occupants.end())
                    for (int o : found->second)
                        if (o != int(i)) Set(block.openers, o);
        }
    }
}

LevelSolver::Bits LevelSolver::Present(const Bits& taken) const {
    // A spawned block comes in once the block before it (one bit lower) has been taken.
    Bits present;
    std::uint64_t carry = 0;
    for (std::size_t w = 0; w < kWords; ++w) {
        // Shifting by one marks the successor of every taken block, and the carry takes bit 63 of
        // one word to bit 0 of the next. If a spawner hands out blocks 5, 6 and 7 and only 5 is
        // taken, bit 6 is set, so 6 is present and 7 still waits.
        const std::uint64_t shifted = (taken[w] << 1) | carry;
        carry = taken[w] >> 63;
        const std::uint64_t eligible = (_all[w] & ~_chained[w]) | (shifted & _chained[w]);
        present[w] = ~taken[w] & eligible;
    }
    return present;
}

bool LevelSolver::CanTap(const Bits& taken, const Bits& present, int i, int occupied) const {
    const Block& block = _blocks[std::size_t(i)];
    if (!Has(present, i) || block.neverFree) return false;
    // Openers are tested against the taken blocks, so a boxed block without any openers stays
    // shut.
    if (block.boxed && !Meets(taken, block.openers)) return false;
    const int free = _dockSlots - occupied;
    if (free < 1 || Meets(present, block.blockers)) return false;
    // A pair leaves in one tap, so the partner must be clear as well and two slots must be free,
    // even if one of the two would complete a three. Once the partner is gone, the block is tapped
    // alone.
    if (block.partner >= 0 && Has(present, block.partner)) {
        const Block& partner = _blocks[std::size_t(block.partner)];
        return !partner.neverFree && !Meets(present, partner.blockers) && free >= 2;
    }
    return true;
}

// Taps come out in index order, which keeps searches and seeded games repeatable.
void LevelSolver::Taps(const Walk& walk, std::vector<int>& out) const {
    out.clear();
    const Bits present = Present(walk.taken);
    for (int i = 0; i < int(_blocks.size()); ++i)
        if (CanTap(walk.taken, present, i, walk.occupied)) out.push_back(i);
}

// Does not check that the tap is legal; callers take it from Taps or from a path. The partner goes
// into the dock first, and the limit applies after each of the two. On false the walk may be left
// halfway through a pair, so it must not be played on.
bool LevelSolver::Apply(Walk& walk, int i, int minFree) const {
    const Block& block = _blocks[std::size_t(i)];
    if (block.partner >= 0 && Has(Present(walk.taken), block.partner)) {
        Set(walk.taken, block.partner);
        ++walk.takenCount;
        if (!walk.Place(_blocks[std::size_t(block.partner)].color, _dockSlots, minFree))
            return false;
    }
    Set(walk.taken, i);
    ++walk.takenCount;
    return walk.Place(block.color, _dockSlots, minFree);
}

// Depth first; each set of taken blocks is expanded once. Taps that complete a three come first,
// then taps of colours already waiting in the dock: they keep the dock emptiest.
bool LevelSolver::Search(const Walk& walk, int minFree, long long limit, std::vector<int>& path,
                         Solution& result, Seen& seen) const {
    // The taken set alone identifies a position: colours clear in threes whatever the order, so
    // the same blocks always leave the same dock contents.
    if (!seen.Insert(walk.taken)) return false;
    if (++result.statesVisited > limit) {
        // Tells a search cut short from one that tried everything, as only the latter proves that
        // there is no win.
        result.gaveUp = true;
        return false;
    }
    std::vector<int> taps;
    Taps(walk, taps);
    const auto waiting = [&](int b) {
        const int c = int(_blocks[std::size_t(b)].color);
        return c >= 0 && c < 9 ? walk.counts[std::size_t(c)] : 0;
    };
    // The stable sort keeps index order among equals, so the same stage always gives the same
    // path.
    std::stable_sort(taps.begin(), taps.end(),
                     [&](int a, int b) { return waiting(a) > waiting(b); });
    for (int tap : taps) {
        // Each tap is tried on a copy, so backtracking needs no undo.
        Walk next = walk;
        if (!Apply(next, tap, minFree)) continue;
        path.push_back(tap);
        // The win is caught before recursing, so the full set never reaches Seen, where it could
        // look like an empty slot.
        if (next.takenCount == int(_blocks.size())) return true;
        if (Search(next, minFree, limit, path, result, seen)) return true;
        path.pop_back();
        if (result.gaveUp) return false;
    }
    return false;
}

LevelSolver::Solution LevelSolver::Solve(int minFreeSlots, long long stateLimit) const {
    Solution result;
    if (_blocks.empty()) return result;
    // Rounds up to whole words: 64 blocks need one word, 65 need two.
    Seen seen((_blocks.size() + 63) / 64);
    std::vector<int> path;
    // At least one slot must stay free after every placement, even if the caller asks for less: a
    // full dock loses.
    result.winnable = Search(Walk{}, std::max(1, minFreeSlots), stateLimit, path, result, seen);
    if (result.winnable) result.taps = std::move(path);
    return result;
}

// Measures after every single placement, between the two blocks of a pair as well, just as Apply
// checks its limit. The limit of 0 is there only because Place wants one; its answer is not used.
int LevelSolver::LeastFreeOnPath(const std::vector<int>& taps) const {
    Walk walk;
    int least = _dockSlots;
    for (int tap : taps) {
        const Block& block = _blocks[std::size_t(tap)];
        if (block.partner >= 0 && Has(Present(walk.taken), block.partner)) {
            Set(walk.taken, block.partner);
            walk.Place(_blocks[std::size_t(block.partner)].color, _dockSlots, 0);
            least = std::min(least, _dockSlots - walk.occupied);
        }
        Set(walk.taken, tap);
        walk.Place(block.color, _dockSlots, 0);
        least = std::min(least, _dockSlots - walk.occupied);
    }
    return least;
}

LevelSolver::Room LevelSolver::LeastFreeSlotsOnBestPath(long long budget,
                                                        long long firstLimit) const {
    Room room;
    const Solution first = Solve(1, firstLimit);
    room.statesVisited = first.statesVisited;
    if (!first.winnable) {
        // Without a win, the result is proven only if the search ran to its end.
        room.proven = !first.gaveUp;
        return room;
    }
    room.leastFree = LeastFreeOnPath(first.taps);
    room.proven = true;
    // Each win raises the bar to one more than it achieved. With 7 slots, a first win that gets
    // down to 2 free asks for 3; if that finds a path with 4, the next search asks for 5, and if
    // that one runs out of moves, 4 is proven best. It stops at 6, since the first block always
    // takes a slot. Every search gets the full budget anew.
    while (room.leastFree + 1 < _dockSlots) {
        const Solution better = Solve(room.leastFree + 1, budget);
        room.statesVisited += better.statesVisited;
        if (!better.winnable) {
            room.proven = !better.gaveUp;
            break;
        }
        room.leastFree = LeastFreeOnPath(better.taps);
    }
    return room;
}

double LevelSolver::RandomWinRate(int games, std::uint64_t seed) const {
    if (games <= 0) return 0;
    return double(RandomWins(games, seed)) / double(games);
}

int LevelSolver::RandomWins(int games, std::uint64_t seed) const {
    if (games <= 0 || _blocks.empty()) return 0;
    // Seeded once for all games, so the same seed and number of games give the same result.
    Rng rng(seed);
    std::vector<int> taps;
    int won = 0;
    for (int g = 0; g < games; ++g) {
        Walk walk;
        // Ends on a win, with no legal tap left or with a full dock; each round takes at least one
        // block, so it cannot run forever.
        for (;;) {
            Taps(walk, taps);
            if (taps.empty()) break;  // stuck: nothing can be taken any more
            if (!Apply(walk, taps[std::size_t(rng.Range(0, int(taps.size())))], 1)) break;
            if (walk.takenCount == int(_blocks.size())) {
                ++won;
                break;
            }
        }
    }
    return won;
}

// Averages the number of legal taps before each move of the path: 3, 2 and 1 choices give 2.0. The
// path has to be legal from the start of the stage, as the moves are not checked again.
double LevelSolver::MeanChoices(const std::vector<int>& taps) const {
    if (taps.empty()) return 0;
    Walk walk;
    std::vector<int> choices;
    long long total = 0;
    for (int tap : taps) {
        Taps(walk, choices);
        total += static_cast<long long>(choices.size());
        Apply(walk, tap, 0);
    }
    return double(total) / double(taps.size());
}

std::vector<int> LevelSolver::TapsAfter(const std::vector<int>& taps) const {
    Walk walk;
    for (int tap : taps) Apply(walk, tap, 0);
    std::vector<int> out;
    Taps(walk, out);
    return out;
}

// Counts blocks lying in the box now; those a spawner has yet to hand out are left out until their
// turn comes.
int LevelSolver::BlocksInBoxAfter(const std::vector<int>& taps) const {
    Walk walk;
    for (int tap : taps) Apply(walk, tap, 0);
    int n = 0;
    for (std::uint64_t w : Present(walk.taken)) n += std::popcount(w);
    return n;
}

// Replays with the limit of real play, so -1 means a tap on the way filled the dock. An empty path
// gives the full dock size.
int LevelSolver::FreeSlotsAfter(const std::vector<int>& taps) const {
    Walk walk;
    for (int tap : taps)
        if (!Apply(walk, tap, 1)) return -1;
    return _dockSlots - walk.occupied;
}

// Covers the whole stage, blocks still waiting in spawners included; colours outside the table are
// left out.
std::array<int, 9> LevelSolver::ColorCounts() const {
    std::array<int, 9> counts{};
    for (const Block& block : _blocks)
        if (int c = int(block.color); c >= 0 && c < 9) ++counts[std::size_t(c)];
    return counts;
}

std::string LevelSolver::DescribeTap(int i) const {
    const Block& block = _blocks[std::size_t(i)];
    std::ostringstream out;
    out << GridHelper::TileColorName(block.color) << " at " << block.firstCell;
    // The spawn index counts from 0, the text from 1.
    if (block.spawner >= 0) out << " (spawned, number " << block.spawnIndex + 1 << ")";
    if (block.partner >= 0) {
        const Block& partner = _blocks[std::size_t(block.partner)];
        out << " with its partner " << GridHelper::TileColorName(partner.color) << " at "
            << partner.firstCell;
    }
    return out.str();
}

}  // namespace zorvik
