#include "game/puzzle/level_solver.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <unordered_set>

#include "engine/core/random.h"
#include "game/puzzle/grid_helper.h"

namespace zorvik {

namespace {

constexpr Int3 kNeighbourSteps[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

template <class State>
struct StateHash {
    std::size_t operator()(const State& s) const noexcept {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (std::uint64_t w : s) {
            h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ull;
        }
        return std::size_t(h ^ (h >> 31));
    }
};

void AddUnique(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// The mutable part of a game in progress: which blocks are gone and what the dock holds.
struct LevelSolver::Walk {
    State taken{};
    std::array<int, 9> counts{};  // per colour, modulo three
    int occupied = 0;
    int takenCount = 0;

    // Places one block of `color`; false when the dock then has fewer than `minFree` empty slots.
    bool Place(TileColor color, int slots, int minFree) {
        const int c = int(color);
        if (c >= 0 && c < 9) {
            if (counts[std::size_t(c)] == 2) {
                counts[std::size_t(c)] = 0;
                occupied -= 2;
            } else {
                ++counts[std::size_t(c)];
                ++occupied;
            }
        } else {
            ++occupied;  // a colour outside the table never matches; the file reader refuses it
        }
        return slots - occupied >= minFree;
    }
};

LevelSolver::LevelSolver(const GridLevelData& stage, int dockSlots) : _dockSlots(dockSlots) {
    Build(stage);
}

void LevelSolver::Build(const GridLevelData& stage) {
    const Int3 r = stage.resolution;
    const int cellCount = r.x * r.y * r.z;
    std::vector<std::vector<int>> occupants(std::size_t(std::max(cellCount, 0)));
    std::vector<bool> fixedCell(occupants.size(), false);
    std::map<Int3, int> authoredAt;  // first tile of an authored block -> its index in _blocks
    std::vector<std::pair<int, Int3>> partnerCells;
    auto cellOf = [&](Int3 p) {
        return GridHelper::IsInside(p, r) ? GridHelper::PosToGridIndex(p, r) : -1;
    };

    for (std::size_t li = 0; li < stage.gridBlocks.size(); ++li) {
        const GridBlock& source = *stage.gridBlocks[li];
        if (source.type == BlockType::Playable) {
            Block block;
            for (std::size_t t = 0; t < source.tiles.size() && t < 2; ++t)
                block.cells[t] = cellOf(source.tiles[t].position);
            block.firstCell = source.tiles.empty() ? Int3{} : source.tiles[0].position;
            block.color = source.tileColor;
            block.boxed = source.isBoxed;
            const int index = int(_blocks.size());
            authoredAt[block.firstCell] = index;
            if (source.isConnected) partnerCells.emplace_back(index, source.connectedBlockPos);
            _blocks.push_back(block);
            continue;
        }
        for (const GridTile& tile : source.tiles)
            if (int c = cellOf(tile.position); c >= 0) fixedCell[std::size_t(c)] = true;
        if (source.type != BlockType::Spawner) continue;
        for (std::size_t k = 0; k < source.spawnList.size(); ++k) {
            Block block;
            block.cells = {cellOf(source.spawnPos1), cellOf(source.spawnPos2)};
            block.firstCell = source.spawnPos1;
            block.color = source.spawnList[k];
            block.spawner = int(li);
            block.spawnIndex = int(k);
            block.previous = k == 0 ? -1 : int(_blocks.size()) - 1;
            _blocks.push_back(block);
        }
    }
    if (int(_blocks.size()) > kMaxBlocks) {
        _problem = "the stage hands out " + std::to_string(_blocks.size()) +
                   " blocks; the solver takes at most " + std::to_string(kMaxBlocks);
        _blocks.clear();
        return;
    }
    for (const auto& [index, cell] : partnerCells) {
        auto found = authoredAt.find(cell);
        if (found != authoredAt.end() && found->second != index)
            _blocks[std::size_t(index)].partner = found->second;
    }
    for (std::size_t i = 0; i < _blocks.size(); ++i)
        for (int c : _blocks[i].cells)
            if (c >= 0) occupants[std::size_t(c)].push_back(int(i));

    for (std::size_t i = 0; i < _blocks.size(); ++i) {
        Block& block = _blocks[i];
        for (int c : block.cells) {
            if (c < 0) continue;
            // Back from the index to the cell: z fastest, then x, then y.
            const Int3 p{(c / r.z) % r.x, c / (r.z * r.x), c % r.z};
            for (int y = p.y + 1; y < r.y; ++y) {
                const std::size_t above = std::size_t(GridHelper::PosToGridIndex(p.x, y, p.z, r));
                if (fixedCell[above]) block.neverFree = true;
                for (int o : occupants[above]) {
                    if (o == int(i))
                        block.neverFree = true;
                    else
                        AddUnique(block.blockers, o);
                }
            }
            for (const Int3& step : kNeighbourSteps) {
                const int n = cellOf(p + step);
                if (n < 0) continue;
                for (int o : occupants[std::size_t(n)])
                    if (o != int(i)) AddUnique(block.openers, o);
            }
        }
    }
}

bool LevelSolver::IsPresent(const State& s, int i) const {
    if (Has(s, i)) return false;
    const int previous = _blocks[std::size_t(i)].previous;
    return previous < 0 || Has(s, previous);
}

bool LevelSolver::IsClear(const State& s, int i) const {
    const Block& block = _blocks[std::size_t(i)];
    if (block.neverFree) return false;
    for (int b : block.blockers)
        if (IsPresent(s, b)) return false;
    return true;
}

bool LevelSolver::CanTap(const State& s, int i, int occupied) const {
    const Block& block = _blocks[std::size_t(i)];
    if (!IsPresent(s, i)) return false;
    if (block.boxed) {
        bool open = false;
        for (int o : block.openers) open = open || Has(s, o);
        if (!open) return false;
    }
    const int free = _dockSlots - occupied;
    if (free < 1 || !IsClear(s, i)) return false;
    if (block.partner >= 0 && IsPresent(s, block.partner))
        return IsClear(s, block.partner) && free >= 2;
    return true;
}

void LevelSolver::Taps(const State& s, int occupied, std::vector<int>& out) const {
    out.clear();
    for (int i = 0; i < int(_blocks.size()); ++i)
        if (CanTap(s, i, occupied)) out.push_back(i);
}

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
    if (block.spawner >= 0) out << " (spawned, number " << block.spawnIndex + 1 << ")";
    if (block.partner >= 0) {
        const Block& partner = _blocks[std::size_t(block.partner)];
        out << " with its partner " << GridHelper::TileColorName(partner.color) << " at "
            << partner.firstCell;
    }
    return out.str();
}

}  // namespace zorvik

namespace zorvik {

bool LevelSolver::Apply(Walk& walk, int i, int minFree) const {
    const Block& block = _blocks[std::size_t(i)];
    if (block.partner >= 0 && IsPresent(walk.taken, block.partner)) {
        Set(walk.taken, block.partner);
        ++walk.takenCount;
        if (!walk.Place(_blocks[std::size_t(block.partner)].color, _dockSlots, minFree))
            return false;
    }
    Set(walk.taken, i);
    ++walk.takenCount;
    return walk.Place(block.color, _dockSlots, minFree);
}

// The sets of taken blocks already expanded.
struct LevelSolver::Seen : std::unordered_set<State, StateHash<State>> {};

// Depth first; each set of taken blocks is expanded once. Taps that complete a three come first,
// then taps of colours already waiting in the dock: they keep the dock emptiest.
bool LevelSolver::Search(Walk& walk, int minFree, std::vector<int>& path, Solution& result,
                         Seen& seen) const {
    if (!seen.insert(walk.taken).second) return false;
    if (++result.statesVisited > kStateLimit) {
        result.gaveUp = true;
        return false;
    }
    std::vector<int> taps;
    Taps(walk.taken, walk.occupied, taps);
    std::stable_sort(taps.begin(), taps.end(), [&](int a, int b) {
        const int ca = int(_blocks[std::size_t(a)].color), cb = int(_blocks[std::size_t(b)].color);
        const int wa = ca >= 0 && ca < 9 ? walk.counts[std::size_t(ca)] : 0;
        const int wb = cb >= 0 && cb < 9 ? walk.counts[std::size_t(cb)] : 0;
        return wa > wb;
    });
    for (int tap : taps) {
        Walk next = walk;
        if (!Apply(next, tap, minFree)) continue;
        path.push_back(tap);
        if (next.takenCount == int(_blocks.size())) return true;
        if (Search(next, minFree, path, result, seen)) return true;
        path.pop_back();
        if (result.gaveUp) return false;
    }
    return false;
}

LevelSolver::Solution LevelSolver::Solve(int minFreeSlots) const {
    Solution result;
    if (_blocks.empty()) return result;
    Walk walk;
    Seen seen;
    std::vector<int> path;
    result.winnable = Search(walk, std::max(1, minFreeSlots), path, result, seen);
    if (result.winnable) result.taps = std::move(path);
    return result;
}

int LevelSolver::LeastFreeSlotsOnBestPath() const {
    for (int t = _dockSlots - 1; t >= 1; --t)
        if (Solve(t).winnable) return t;
    return -1;
}

double LevelSolver::RandomWinRate(int games, std::uint64_t seed) const {
    if (games <= 0 || _blocks.empty()) return 0;
    Rng rng(seed);
    std::vector<int> taps;
    int won = 0;
    for (int g = 0; g < games; ++g) {
        Walk walk;
        for (;;) {
            Taps(walk.taken, walk.occupied, taps);
            if (taps.empty()) break;  // stuck: nothing can be taken any more
            if (!Apply(walk, taps[std::size_t(rng.Range(0, int(taps.size())))], 1)) break;
            if (walk.takenCount == int(_blocks.size())) {
                ++won;
                break;
            }
        }
    }
    return double(won) / double(games);
}

double LevelSolver::MeanChoices(const std::vector<int>& taps) const {
    if (taps.empty()) return 0;
    Walk walk;
    std::vector<int> choices;
    long long total = 0;
    for (int tap : taps) {
        Taps(walk.taken, walk.occupied, choices);
        total += static_cast<long long>(choices.size());
        Apply(walk, tap, 1);
    }
    return double(total) / double(taps.size());
}

}  // namespace zorvik
