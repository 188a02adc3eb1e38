#include "game/puzzle/stage_layout_builder.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "game/puzzle/grid_helper.h"

namespace zorvik {

namespace {

using BlockType = GridController::BlockType;
using TileColor = GridController::TileColor;

constexpr std::array<Int3, 4> kFlat = {{{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}};
constexpr std::array<Int3, 6> kAround = {
    {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
// Tries at a random spot for each spawner before the layout is given up.
constexpr int kSpotTries = 64;

// What each cell holds while the layout grows.
class Cells {
public:
    enum Use : char { Free, Taken, SpawnCell };

    explicit Cells(Int3 resolution)
        : _resolution(resolution),
          _use(std::size_t(resolution.x * resolution.y * resolution.z), Free) {}

    bool Inside(Int3 p) const { return GridHelper::IsInside(p, _resolution); }
    Use At(Int3 p) const { return _use[Index(p)]; }
    void Mark(Int3 p, Use use) { _use[Index(p)] = use; }
    bool IsFree(Int3 p) const { return Inside(p) && At(p) == Free; }
    // A block may lie on a cell of the bottom layer or on anything filled below it.
    bool IsSupported(Int3 p) const { return p.y == 0 || At(p - Int3::Up()) != Free; }

private:
    std::size_t Index(Int3 p) const {
        return std::size_t(GridHelper::PosToGridIndex(p, _resolution));
    }

    Int3 _resolution;
    std::vector<Use> _use;
};

using Domino = std::pair<Int3, Int3>;

template <class T>
void Shuffle(std::vector<T>& items, Rng& rng) {
    for (int i = int(items.size()) - 1; i > 0; --i)
        std::swap(items[std::size_t(i)], items[std::size_t(rng.Range(0, i + 1))]);
}

GridBlockPtr MakeBlock(BlockType type, std::vector<Int3> cells) {
    auto block = std::make_shared<GridBlock>();
    block->type = type;
    block->tileColor = type == BlockType::Static ? TileColor::Gray : TileColor::Green;
    for (const Int3& cell : cells) block->tiles.push_back({block.get(), cell});
    return block;
}

bool PlaceSpawner(const StageTargets& targets, Cells& cells, Rng& rng,
                  std::vector<GridBlockPtr>& out) {
    const Int3 r = targets.resolution;
    for (int attempt = 0; attempt < kSpotTries; ++attempt) {
        const Int3 t0{rng.Range(0, r.x), 0, rng.Range(0, r.z)};
        const Int3 d = kFlat[std::size_t(rng.Range(0, 4))];
        const Int3 t1 = t0 + d;
        // The grid's rule: the spawned block lies beside the spawner, turned a quarter to its left.
        const Int3 s1 = t0 + Int3{-d.z, 0, d.x};
        const Int3 s2 = s1 + d;
        if (!cells.IsFree(t0) || !cells.IsFree(t1) || !cells.IsFree(s1) || !cells.IsFree(s2))
            continue;
        GridBlockPtr spawner = MakeBlock(BlockType::Spawner, {t0, t1});
        spawner->spawnPos1 = s1;
        spawner->spawnPos2 = s2;
        spawner->spawnList.assign(std::size_t(targets.spawnerBlocks), TileColor::Green);
        cells.Mark(t0, Cells::Taken);
        cells.Mark(t1, Cells::Taken);
        cells.Mark(s1, Cells::SpawnCell);
        cells.Mark(s2, Cells::SpawnCell);
        out.push_back(std::move(spawner));
        return true;
    }
    return false;
}

bool PlaceStatics(const StageTargets& targets, Cells& cells, Rng& rng,
                  std::vector<GridBlockPtr>& out) {
    std::vector<Int3> floor;
    for (int x = 0; x < targets.resolution.x; ++x)
        for (int z = 0; z < targets.resolution.z; ++z)
            if (cells.IsFree({x, 0, z})) floor.push_back({x, 0, z});
    if (int(floor.size()) < targets.statics) return false;
    Shuffle(floor, rng);
    for (int i = 0; i < targets.statics; ++i) {
        cells.Mark(floor[std::size_t(i)], Cells::Taken);
        out.push_back(MakeBlock(BlockType::Static, {floor[std::size_t(i)]}));
    }
    return true;
}

// Dominoes covering most of the free, supported cells of layer y: the cell with the fewest free
// neighbours is paired first, which leaves few cells stranded.
std::vector<Domino> TileLayer(const StageTargets& targets, const Cells& cells, int y, Rng& rng) {
    const Int3 r = targets.resolution;
    std::vector<char> open(static_cast<std::size_t>(r.x * r.z), 0);
    const auto at = [&](Int3 p) -> char& { return open[std::size_t(p.x * r.z + p.z)]; };
    for (int x = 0; x < r.x; ++x)
        for (int z = 0; z < r.z; ++z)
            at({x, y, z}) = cells.IsFree({x, y, z}) && cells.IsSupported({x, y, z});
    const auto neighbours = [&](Int3 p) {
        std::vector<Int3> found;
        for (const Int3& step : kFlat)
            if (const Int3 n = p + step; cells.Inside(n) && at(n)) found.push_back(n);
        return found;
    };
    std::vector<Domino> dominoes;
    for (;;) {
        std::vector<Int3> best;
        std::size_t fewest = 5;
        for (int x = 0; x < r.x; ++x)
            for (int z = 0; z < r.z; ++z) {
                const Int3 p{x, y, z};
                if (!at(p)) continue;
                const std::size_t n = neighbours(p).size();
                if (n == 0 || n > fewest) continue;
                if (n < fewest) best.clear();
                fewest = n;
                best.push_back(p);
            }
        if (best.empty()) return dominoes;
        const Int3 a = best[std::size_t(rng.Range(0, int(best.size())))];
        const std::vector<Int3> around = neighbours(a);
        const Int3 b = around[std::size_t(rng.Range(0, int(around.size())))];
        at(a) = at(b) = 0;
        // Which end the block faces does not matter to the rules; it varies the look.
        dominoes.push_back(rng.Range(0, 2) ? Domino{a, b} : Domino{b, a});
    }
}

// How many blocks each layer gets: more low down, at least one in every layer.
std::vector<int> LayerShares(int blocks, int layers) {
    std::vector<int> weight(static_cast<std::size_t>(layers));
    int total = 0;
    for (int y = 0; y < layers; ++y) total += weight[std::size_t(y)] = layers - y + 1;
    std::vector<int> share(static_cast<std::size_t>(layers));
    int given = 0;
    for (int y = 0; y < layers; ++y)
        given += share[std::size_t(y)] = std::max(1, blocks * weight[std::size_t(y)] / total);
    for (int y = 0; given < blocks; y = (y + 1) % layers, ++given) ++share[std::size_t(y)];
    for (int y = layers - 1; given > blocks; y = y > 0 ? y - 1 : layers - 1)
        if (share[std::size_t(y)] > 1) --share[std::size_t(y)], --given;
    return share;
}

void Lay(const Domino& d, Cells& cells, std::vector<GridBlockPtr>& out) {
    cells.Mark(d.first, Cells::Taken);
    cells.Mark(d.second, Cells::Taken);
    out.push_back(MakeBlock(BlockType::Playable, {d.first, d.second}));
}

// Lays the playable blocks layer by upper layer; what a layer cannot hold goes up a layer, and what
// the top cannot hold goes back into the room left lower down.
bool PlacePlayables(const StageTargets& targets, Cells& cells, Rng& rng,
                    std::vector<GridBlockPtr>& out) {
    const std::vector<int> share = LayerShares(targets.AuthoredBlocks(), targets.layers);
    std::vector<std::vector<Domino>> spare(static_cast<std::size_t>(targets.layers));
    int owed = 0;
    for (int y = 0; y < targets.layers; ++y) {
        std::vector<Domino> tiling = TileLayer(targets, cells, y, rng);
        Shuffle(tiling, rng);
        const int want = share[std::size_t(y)] + owed;
        const int laid = std::min(want, int(tiling.size()));
        if (laid == 0) return false;  // a layer left empty: fewer layers than asked
        for (int i = 0; i < laid; ++i) Lay(tiling[std::size_t(i)], cells, out);
        owed = want - laid;
        spare[std::size_t(y)].assign(tiling.begin() + laid, tiling.end());
    }
    for (int y = 0; y < targets.layers && owed > 0; ++y)
        for (const Domino& d : spare[std::size_t(y)]) {
            if (owed == 0) break;
            Lay(d, cells, out);
            --owed;
        }
    return owed == 0;
}

bool SideBySide(const GridBlock& a, const GridBlock& b) {
    const Int3 a0 = a.tiles[0].position, a1 = a.tiles[1].position;
    for (const Int3& step : kFlat) {
        if (step == a1 - a0 || step == a0 - a1) continue;
        const Int3 b0 = b.tiles[0].position, b1 = b.tiles[1].position;
        if ((b0 == a0 + step && b1 == a1 + step) || (b0 == a1 + step && b1 == a0 + step))
            return true;
    }
    return false;
}

// Pairs are neighbours lying side by side, so that the link between them is short.
bool ConnectPairs(const StageTargets& targets, std::vector<GridBlockPtr>& blocks, Rng& rng) {
    std::vector<std::pair<std::size_t, std::size_t>> candidates;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t j = i + 1; j < blocks.size(); ++j)
            if (blocks[i]->type == BlockType::Playable && blocks[j]->type == BlockType::Playable &&
                SideBySide(*blocks[i], *blocks[j]))
                candidates.emplace_back(i, j);
    Shuffle(candidates, rng);
    int made = 0;
    for (const auto& [i, j] : candidates) {
        if (made == targets.pairs) break;
        GridBlock& first = *blocks[i];
        GridBlock& second = *blocks[j];
        if (first.isConnected || second.isConnected) continue;
        first.isConnected = second.isConnected = true;
        first.connectedBlockPos = second.tiles[0].position;
        second.connectedBlockPos = first.tiles[0].position;
        second.isConnector = true;  // the later of the two in the list, as the grid connects them
        ++made;
    }
    return made == targets.pairs;
}

// A box opens when something beside it leaves: only blocks with a playable neighbour (or a spawn
// cell, where spawned blocks come and go) can be boxed.
bool BoxBlocks(const StageTargets& targets, const Cells& cells, std::vector<GridBlockPtr>& blocks,
               Rng& rng) {
    std::vector<Int3> playable;
    for (const GridBlockPtr& block : blocks)
        if (block->type == BlockType::Playable)
            for (const GridTile& tile : block->tiles) playable.push_back(tile.position);
    std::sort(playable.begin(), playable.end());
    const auto opensIt = [&](const GridBlock& block) {
        for (const GridTile& tile : block.tiles)
            for (const Int3& step : kAround) {
                const Int3 n = tile.position + step;
                if (!cells.Inside(n)) continue;
                const bool own = n == block.tiles[0].position || n == block.tiles[1].position;
                if (!own && (cells.At(n) == Cells::SpawnCell ||
                             std::binary_search(playable.begin(), playable.end(), n)))
                    return true;
            }
        return false;
    };
    std::vector<GridBlock*> candidates;
    for (const GridBlockPtr& block : blocks)
        if (block->type == BlockType::Playable && !block->isConnected && opensIt(*block))
            candidates.push_back(block.get());
    if (int(candidates.size()) < targets.boxed) return false;
    Shuffle(candidates, rng);
    for (int i = 0; i < targets.boxed; ++i) candidates[std::size_t(i)]->isBoxed = true;
    return true;
}

}  // namespace

std::shared_ptr<GridLevelData> StageLayoutBuilder::Build(const StageTargets& targets, Rng& rng) {
    Cells cells(targets.resolution);
    std::vector<GridBlockPtr> blocks;
    for (int s = 0; s < targets.spawners; ++s)
        if (!PlaceSpawner(targets, cells, rng, blocks)) return nullptr;
    if (!PlaceStatics(targets, cells, rng, blocks) ||
        !PlacePlayables(targets, cells, rng, blocks) || !ConnectPairs(targets, blocks, rng) ||
        !BoxBlocks(targets, cells, blocks, rng))
        return nullptr;
    auto layout = std::make_shared<GridLevelData>();
    layout->shipType = targets.ship;
    layout->resolution = targets.resolution;
    layout->gridBlocks = std::move(blocks);
    return layout;
}

}  // namespace zorvik
