#pragma once
// What a designer asks of a generated stage: its ship and box, how many blocks in how many colours
// and layers, how many of the special blocks, and how often a player tapping at random should win.
// The generator records the targets it was given in the stage file it writes, so that the stage can
// be made again, byte for byte, from the file alone.

#include <array>
#include <cstdint>
#include <string>

#include "game/puzzle/grid_level_data.h"
#include "game/util/json_field.h"

namespace zorvik {

template <>
struct EnumNames<GridLevelData::ShipType> {
    static constexpr std::array<EnumName<GridLevelData::ShipType>, 2> entries{{
        {"Small", GridLevelData::ShipType::Small},
        {"Big", GridLevelData::ShipType::Big},
    }};
};

struct StageTargets {
    // The most of any one count the reader takes: far beyond a playable stage, small enough that
    // no sum of counts overflows.
    static constexpr int kMaxCount = 4096;

    int seed = 1;
    GridLevelData::ShipType ship = GridLevelData::ShipType::Big;
    Int3 resolution{6, 3, 8};
    int layers = 3;  // filled from the bottom up; at most resolution.y
    int colours = 4;
    int blocks = 24;  // every block the stage hands out, the spawned ones included
    int spawners = 0;
    int spawnerBlocks = 3;  // blocks each spawner hands out
    int boxed = 0;
    int pairs = 0;  // connected pairs
    int statics = 0;
    double winRate = 0.3;  // of LevelSolver's standard random games
    double tolerance = 0.05;

    friend bool operator==(const StageTargets&, const StageTargets&) = default;

    // A stage of this ship and box, every layer filled, no special blocks, seed 1.
    static StageTargets Of(GridLevelData::ShipType ship, Int3 resolution, int colours, int blocks,
                           double winRate, double tolerance);

    // Why no stage can meet these targets (more blocks than cells, colours that cannot come in
    // threes...), or empty when a stage may.
    std::string Problem() const;
    // The blocks laid out in the box, spawned ones not counted.
    int AuthoredBlocks() const { return blocks - spawners * spawnerBlocks; }

    // One line of JSON with every field, in a fixed order, numbers written the same on every
    // machine.
    std::string ToJson() const;
};

// Every field may be left out and keeps its default; an unknown field is an error.
bool ReadJson(const JsonField& field, StageTargets& out);

}  // namespace zorvik
