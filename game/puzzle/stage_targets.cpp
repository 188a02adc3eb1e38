/*
 * Turns a JSON request for a stage into a set of targets, judges whether those targets fit
 * together, and writes them back as one line of JSON. Reading checks each member on its own for
 * type and range; whether the numbers agree with each other is left to Problem(), which ReadJson
 * does not call. Callers therefore need both steps before building a layout, since the layout
 * builder expects targets with no problem. Reading works on a copy, so a refused request leaves
 * the caller's targets as they were.
 */
#include "game/puzzle/stage_targets.h"

#include "engine/core/float_text.h"

namespace zorvik {

namespace {

// The palette a generated stage deals from: the seven hues; the greys are the obstacles' colours.
constexpr int kPaletteSize = 7;

std::string Text(int n) {
    return std::to_string(n);
}

// The words passed in may carry a verb, so that it agrees with the count: 1 gives "1 colour
// needs", 2 gives "2 colours need".
std::string Plural(int n, const char* one, const char* many) {
    return Text(n) + " " + (n == 1 ? one : many);
}

// An absent member counts as success and leaves `out` alone, so whatever the caller put there
// serves as the default. A member that is present but out of range is reported and also leaves
// `out` alone. Both bounds are included.
bool ReadCount(const JsonField& field, const char* name, int least, int most, int& out) {
    const JsonField member = field.Member(name);
    if (!member.Exists()) return true;
    int value = 0;
    if (!member.Read(value)) return false;
    if (value < least || value > most) {
        member.Error("must be from " + Text(least) + " to " + Text(most));
        return false;
    }
    out = value;
    return true;
}

bool ReadShare(const JsonField& field, const char* name, double& out) {
    const JsonField member = field.Member(name);
    if (!member.Exists()) return true;
    double value = 0;
    if (!member.Read(value)) return false;
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    if (!(value >= 0.0 && value <= 1.0)) {
        member.Error("must be a share from 0 to 1");
        return false;
    }
    out = value;
    return true;
}

bool ReadResolution(const JsonField& field, Int3& out) {
    const JsonField member = field.Member("resolution");
    if (!member.Exists()) return true;
    if (!member.ExpectArray()) return false;
    if (member.Size() != 3) {
        member.Error("must be [x, y, z]");
        return false;
    }
    int side[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const JsonField element = member.Element(i);
        if (!element.Read(side[i])) return false;
        if (side[i] < 1 || side[i] > 16) {
            element.Error("must be from 1 to 16");
            return false;
        }
    }
    // Set only once all three sides have passed, so a bad third side cannot leave a half-read box.
    out = {side[0], side[1], side[2]};
    return true;
}

}  // namespace

StageTargets StageTargets::Of(GridLevelData::ShipType ship, Int3 resolution, int colours,
                              int blocks, double winRate, double tolerance) {
    StageTargets t;
    t.ship = ship;
    t.resolution = resolution;
    // Fills the box to the top; counts not passed in, such as spawners and statics, keep the
    // struct's defaults.
    t.layers = resolution.y;
    t.colours = colours;
    t.blocks = blocks;
    t.winRate = winRate;
    t.tolerance = tolerance;
    return t;
}

// Returns the first conflict found, or an empty string. The order matters: later checks rely on
// earlier ones, such as the cell count on `authored` not being negative. Passing does not promise
// a layout, because a random try can still fail to place everything.
std::string StageTargets::Problem() const {
    const int cells = resolution.x * resolution.y * resolution.z;
    const int floor = resolution.x * resolution.z;
    const int authored = AuthoredBlocks();
    if (layers < 1 || layers > resolution.y)
        return "the box has " + Plural(resolution.y, "layer", "layers") + ", so " +
               Plural(layers, "layer", "layers") + " cannot be filled";
    if (colours < 1 || colours > kPaletteSize)
        return "a stage deals from 1 to " + Text(kPaletteSize) + " colours, not " + Text(colours);
    if (blocks % 3 != 0)
        return Plural(blocks, "block", "blocks") +
               " cannot come in threes of a colour: the count must be a multiple of 3";
    // Also catches a count of 0, which passes the multiple-of-3 test. With 5 colours the least is
    // 15 blocks.
    if (blocks < 3 * colours)
        return Plural(colours, "colour needs", "colours need") + " at least " + Text(3 * colours) +
               " blocks (three of each), not " + Text(blocks);
    if (spawners > 0 && spawnerBlocks < 1) return "a spawner must hand out at least one block";
    if (authored < 0)
        return Plural(spawners, "spawner", "spawners") + " handing out " + Text(spawnerBlocks) +
               " each make more than the " + Plural(blocks, "block", "blocks") + " asked for";
    // A spawner takes two cells for itself and two for the block it spawns. In a 4 by 3 by 4 box,
    // 18 laid-out blocks, 1 spawner and 2 statics need 36 + 4 + 2 = 42 of the 48 cells.
    const int needed = 2 * authored + 4 * spawners + statics;
    if (needed > cells)
        return Text(authored) + " blocks of two cells, " + Plural(spawners, "spawner", "spawners") +
               " with their spawn cells and " + Plural(statics, "static block", "static blocks") +
               " need " + Text(needed) + " cells; the box has " + Text(cells);
    if (4 * spawners + statics > floor)
        return "spawners and static blocks stand on the bottom layer, which has " + Text(floor) +
               " cells; they need " + Text(4 * spawners + statics);
    if (authored < layers)
        return Text(authored) + " laid-out blocks cannot fill " + Plural(layers, "layer", "layers");
    // Boxed blocks are chosen from those not in a pair, so the two groups cannot share blocks.
    if (2 * pairs + boxed > authored)
        return Plural(pairs, "connected pair", "connected pairs") + " and " +
               Plural(boxed, "boxed block", "boxed blocks") + " need " + Text(2 * pairs + boxed) +
               " laid-out blocks; there are " + Text(authored);
    if (winRate <= 0.0) return "a win rate of 0 asks for a stage nobody wins by chance";
    return {};
}

std::string StageTargets::ToJson() const {
    const auto cell = [](Int3 r) {
        return "[" + Text(r.x) + ", " + Text(r.y) + ", " + Text(r.z) + "]";
    };
    return "{\"seed\": " + Text(seed) + ", \"ship\": \"" + NameOf(ship) +
           "\", \"resolution\": " + cell(resolution) + ", \"layers\": " + Text(layers) +
           ", \"colours\": " + Text(colours) + ", \"blocks\": " + Text(blocks) +
           ", \"spawners\": " + Text(spawners) + ", \"spawnerBlocks\": " + Text(spawnerBlocks) +
           ", \"boxed\": " + Text(boxed) + ", \"pairs\": " + Text(pairs) +
           ", \"statics\": " + Text(statics) +
           ", \"winRate\": " + float_text::ShortestFixed(winRate) +
           ", \"tolerance\": " + float_text::ShortestFixed(tolerance) + "}";
}

// Members left out keep the values already in `out`, except resolution and layers, which are
// worked out again below.
bool ReadJson(const JsonField& field, StageTargets& out) {
    if (!field.ExpectObject({"seed", "ship", "resolution", "layers", "colours", "blocks",
                             "spawners", "spawnerBlocks", "boxed", "pairs", "statics", "winRate",
                             "tolerance"}))
        return false;
    StageTargets read = out;
    constexpr int kMax = StageTargets::kMaxCount;
    const bool ok =
        ReadCount(field, "seed", 0, std::numeric_limits<int>::max(), read.seed) &&
        field.ReadOptional("ship", read.ship) && ReadResolution(field, read.resolution) &&
        ReadCount(field, "layers", 1, 16, read.layers) &&
        ReadCount(field, "colours", 1, 9, read.colours) &&
        ReadCount(field, "blocks", 0, kMax, read.blocks) &&
        ReadCount(field, "spawners", 0, kMax, read.spawners) &&
        ReadCount(field, "spawnerBlocks", 0, kMax, read.spawnerBlocks) &&
        ReadCount(field, "boxed", 0, kMax, read.boxed) &&
        ReadCount(field, "pairs", 0, kMax, read.pairs) &&
        ReadCount(field, "statics", 0, kMax, read.statics) &&
        ReadShare(field, "winRate", read.winRate) && ReadShare(field, "tolerance", read.tolerance);
    if (!ok) return false;
    // Left out, the box is the ship's usual one and every layer of it is filled.
    if (!field.Member("resolution").Exists())
        read.resolution =
            read.ship == GridLevelData::ShipType::Small ? Int3{4, 3, 4} : Int3{6, 3, 8};
    // Must follow the choice of box, as it takes its height: a resolution of [4, 5, 4] without
    // layers gives 5.
    if (!field.Member("layers").Exists()) read.layers = read.resolution.y;
    out = read;
    return true;
}

}  // namespace zorvik
