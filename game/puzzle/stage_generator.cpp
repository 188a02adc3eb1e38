#include "game/puzzle/stage_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/random.h"
#include "game/puzzle/level_solver.h"
#include "game/puzzle/stage_layout_builder.h"

namespace zorvik {

namespace {

using TileColor = GridController::TileColor;

constexpr int kPalette = 7;  // Green to Orange
constexpr int kMixScale = 1000;
constexpr int kSlots = LevelSolver::kDefaultDockSlots;
constexpr long long kMillion = 1'000'000;

// The targets' win rate as a band of whole numbers, so that every machine compares alike.
struct Band {
    long long target = 0;  // parts per million
    long long tolerance = 0;

    explicit Band(const StageTargets& targets)
        : target(std::llround(targets.winRate * double(kMillion))),
          tolerance(std::llround(targets.tolerance * double(kMillion))) {}
    // How far `wins` of `games` lie from the target, in parts per million (negative: too few).
    long long Off(int wins, int games) const { return wins * kMillion / games - target; }
    bool Holds(int wins, int games, long long slack = 0) const {
        const long long off = Off(wins, games);
        return off >= -(tolerance + slack) && off <= tolerance + slack;
    }
    // Twice the spread of a rate measured over `games` games, where the target lies.
    long long Spread(int games) const {
        const long long variance = target * (kMillion - target) / games;
        return 2 * static_cast<long long>(std::sqrt(double(variance)));
    }
};

// An order in which every block could be taken if the dock had no end: what the colours are dealt
// along. Of the blocks free at each step it takes one of those free the longest, as a player
// clearing the top first would, so that blocks dealt one colour are free at about the same time.
// Empty when the layout strands a block (a box nothing will open).
std::vector<int> TakingOrder(const GridLevelData& layout, Rng& rng) {
    const LevelSolver unbounded(layout, 1 << 20);
    std::vector<int> taps, order;
    std::vector<int> freeSince(static_cast<std::size_t>(unbounded.BlockCount()), -1);
    while (int(order.size()) < unbounded.BlockCount()) {
        const std::vector<int> options = unbounded.TapsAfter(taps);
        if (options.empty()) return {};
        int oldest = int(taps.size());
        for (int o : options) {
            int& since = freeSince[std::size_t(o)];
            if (since < 0) since = int(taps.size());
            oldest = std::min(oldest, since);
        }
        std::vector<int> longest;
        for (int o : options)
            if (freeSince[std::size_t(o)] == oldest) longest.push_back(o);
        const int tap = longest[std::size_t(rng.Range(0, int(longest.size())))];
        taps.push_back(tap);
        // A pair's partner goes into the dock first.
        if (const int partner = unbounded.PartnerOf(tap); partner >= 0) order.push_back(partner);
        order.push_back(tap);
    }
    return order;
}

// How many blocks of each colour: threes, as evenly spread over `colours` colours as they go.
std::array<int, kPalette> ColourCounts(const StageTargets& targets, Rng& rng) {
    std::vector<int> chosen(kPalette);
    for (int c = 0; c < kPalette; ++c) chosen[std::size_t(c)] = c;
    for (int i = kPalette - 1; i > 0; --i)
        std::swap(chosen[std::size_t(i)], chosen[std::size_t(rng.Range(0, i + 1))]);
    const int threes = targets.blocks / 3;
    std::array<int, kPalette> counts{};
    // The first colours of the shuffle take the threes left over.
    for (int i = 0; i < targets.colours; ++i)
        counts[std::size_t(chosen[std::size_t(i)])] =
            3 * (threes / targets.colours + (i < threes % targets.colours ? 1 : 0));
    return counts;
}

// The dock along a deal: per colour the blocks waiting, and the slots in use.
struct Dock {
    std::array<int, kPalette> waiting{};
    int used = 0;

    int After(int c) const { return waiting[std::size_t(c)] == 2 ? used - 2 : used + 1; }
    void Place(int c) {
        used = After(c);
        waiting[std::size_t(c)] = (waiting[std::size_t(c)] + 1) % 3;
    }
};

// Colours for each place of `order`. Taking the blocks in that order never leaves the dock
// without an empty slot (nor a pair without two); `mix` in thousandths is how often a new colour
// is opened while others still wait. Empty when the deal ran into a corner.
std::vector<int> Deal(const std::vector<int>& order, const std::vector<bool>& pairStart,
                      std::array<int, kPalette> left, int mix, Rng& rng) {
    Dock dock;
    std::vector<int> colours;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Room after this placement: one slot, or two when a pair comes next.
        const int most = kSlots - (i + 1 < order.size() && pairStart[i + 1] ? 2 : 1);
        std::vector<int> waiting, fresh;
        for (int c = 0; c < kPalette; ++c) {
            if (left[std::size_t(c)] == 0 || dock.After(c) > most) continue;
            Dock next = dock;
            next.Place(c);
            // A full dock with no colour one short of three would leave no safe move.
            const bool cornered =
                next.used == kSlots - 1 && std::none_of(next.waiting.begin(), next.waiting.end(),
                                                        [](int n) { return n == 2; });
            if (cornered && i + 1 < order.size()) continue;
            (dock.waiting[std::size_t(c)] > 0 ? waiting : fresh).push_back(c);
        }
        const bool open = rng.Range(0, kMixScale) < mix;
        const std::vector<int>& pick =
            (open && !fresh.empty()) || waiting.empty() ? fresh : waiting;
        if (pick.empty()) return {};
        const int c = pick[std::size_t(rng.Range(0, int(pick.size())))];
        dock.Place(c);
        --left[std::size_t(c)];
        colours.push_back(c);
    }
    return colours;
}

std::shared_ptr<GridLevelData> Paint(const GridLevelData& layout, const LevelSolver& blocks,
                                     const std::vector<int>& order,
                                     const std::vector<int>& colours) {
    auto stage = std::make_shared<GridLevelData>(layout);
    for (GridBlockPtr& block : stage->gridBlocks) block = std::make_shared<GridBlock>(*block);
    for (std::size_t i = 0; i < order.size(); ++i) {
        GridBlock& block = *stage->gridBlocks[std::size_t(blocks.LayoutIndexOf(order[i]))];
        const TileColor colour = TileColor(colours[i]);
        if (const int k = blocks.SpawnIndexOf(order[i]); k >= 0)
            block.spawnList[std::size_t(k)] = colour;
        else
            block.tileColor = colour;
    }
    return stage;
}

bool InThrees(const LevelSolver& solver) {
    const std::array<int, 9> counts = solver.ColorCounts();
    return std::all_of(counts.begin(), counts.end(), [](int n) { return n % 3 == 0; });
}

std::string Percent(long long ppm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", double(ppm) / 10000.0);
    return text;
}

// One layout and the deals tried on it, each judged by random games.
class Climb {
public:
    Climb(const GridLevelData& layout, std::vector<int> order, const Band& band)
        : _layout(layout), _blocks(layout), _order(std::move(order)), _band(band) {}

    const std::vector<int>& Order() const { return _order; }
    const LevelSolver& Blocks() const { return _blocks; }

    std::shared_ptr<GridLevelData> Stage(const std::vector<int>& colours) const {
        return Paint(_layout, _blocks, _order, colours);
    }
    int Wins(const std::vector<int>& colours, int games) const {
        return LevelSolver(*Stage(colours)).RandomWins(games, LevelSolver::kRateSeed);
    }
    // Swaps the colours of two blocks at a time, keeping a swap that brings the win rate of
    // `games` games nearer the target, until it is within `slack` of the band or `steps` swaps
    // were tried. Returns the wins of the deal it ends with.
    int Toward(std::vector<int>& colours, int wins, int games, long long slack, int steps, Rng& rng,
               int& tried) const {
        const int n = int(colours.size());
        for (int step = 0; step < steps && !_band.Holds(wins, games, slack); ++step) {
            const int i = rng.Range(0, n), j = rng.Range(0, n);
            if (colours[std::size_t(i)] == colours[std::size_t(j)]) continue;
            std::swap(colours[std::size_t(i)], colours[std::size_t(j)]);
            const int next = Wins(colours, games);
            ++tried;
            if (std::llabs(_band.Off(next, games)) < std::llabs(_band.Off(wins, games)))
                wins = next;
            else
                std::swap(colours[std::size_t(i)], colours[std::size_t(j)]);
        }
        return wins;
    }

private:
    const GridLevelData& _layout;
    LevelSolver _blocks;
    std::vector<int> _order;
    const Band& _band;
};

}  // namespace

double StageGenerator::Result::WinRate() const {
    return double(wins) / double(LevelSolver::kRateGames);
}

StageGenerator::Result StageGenerator::Generate(const StageTargets& targets) {
    Result result;
    result.problem = targets.Problem();
    if (!result.problem.empty()) return result;
    const Band band(targets);
    const long long slack = band.Spread(kQuickGames) / 2;
    Rng rng(std::uint64_t(targets.seed));
    long long closest = kMillion * 2;
    int mix = kMixScale / 2;
    int layouts = 0;
    for (int attempt = 0; attempt < kLayoutTries; ++attempt) {
        const std::shared_ptr<GridLevelData> layout = StageLayoutBuilder::Build(targets, rng);
        if (!layout) continue;
        std::vector<int> order = TakingOrder(*layout, rng);
        if (order.empty()) continue;
        ++layouts;
        const Climb climb(*layout, std::move(order), band);
        std::vector<bool> pairStart(climb.Order().size(), false);
        for (std::size_t i = 0; i + 1 < pairStart.size(); ++i)
            pairStart[i] = climb.Blocks().PartnerOf(climb.Order()[i + 1]) == climb.Order()[i];
        std::vector<int> colours =
            Deal(climb.Order(), pairStart, ColourCounts(targets, rng), mix, rng);
        if (colours.empty()) continue;
        ++result.tried;
        int quick = climb.Wins(colours, kQuickGames);
        quick = climb.Toward(colours, quick, kQuickGames, slack, kClimbSteps, rng, result.tried);
        long long off = band.Off(quick, kQuickGames);
        if (band.Holds(quick, kQuickGames, slack)) {
            int wins = climb.Wins(colours, LevelSolver::kRateGames);
            wins = climb.Toward(colours, wins, LevelSolver::kRateGames, 0, kFinalSteps, rng,
                                result.tried);
            off = band.Off(wins, LevelSolver::kRateGames);
            std::shared_ptr<GridLevelData> stage = climb.Stage(colours);
            const LevelSolver solver(*stage);
            if (band.Holds(wins, LevelSolver::kRateGames) && InThrees(solver) &&
                solver.Solve(1, kProofLimit).winnable) {
                stage->generator = std::make_shared<StageTargets>(targets);
                result.stage = std::move(stage);
                result.wins = wins;
                return result;
            }
        }
        if (std::llabs(off) < std::llabs(closest)) closest = off;
        // Opening more colours at once is harder: a deal still too easy calls for more mixing.
        mix = std::clamp(mix + (off > 0 ? kMixScale / 4 : -kMixScale / 4), 0, kMixScale);
    }
    if (layouts == 0) {
        result.problem = "no layout of the asked-for blocks fitted in " +
                         std::to_string(kLayoutTries) +
                         " tries; give the box more room or ask for fewer blocks";
        return result;
    }
    result.problem = "no stage met the targets in " + std::to_string(result.tried) +
                     " deals: the closest random win rate was " + Percent(band.target + closest) +
                     ", asked for " + Percent(band.target) + " within " + Percent(band.tolerance);
    return result;
}

}  // namespace zorvik
