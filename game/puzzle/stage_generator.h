#pragma once
// Makes stages to order. A layout of the asked-for shape is laid out, a random order in which its
// blocks could all be taken is picked, and colours are dealt along that order so that a player
// taking them in it never fills the dock; how freely the deal opens new colours before finishing
// the waiting ones sets roughly how hard the stage is; swapping the colours of two blocks at a time
// then brings its random-play win rate to the target. A stage is kept only when that rate is
// within the tolerance of the target and the solver proves it winnable, every colour in threes.
//
// Everything comes from the targets' seed through the engine's own generator and whole-number
// arithmetic, so the same targets give the same stage, byte for byte, on every machine.

#include <memory>
#include <string>

#include "game/puzzle/grid_level_data.h"
#include "game/puzzle/stage_targets.h"

namespace zorvik {

class StageGenerator {
public:
    StageGenerator() = delete;

    // Layouts tried before the targets are given up.
    static constexpr int kLayoutTries = 12;
    // Swaps of two blocks' colours tried on a layout's deal, judged by a first look of a few
    // random games, then by the standard measure once the first look is near the target.
    static constexpr int kClimbSteps = 120;
    static constexpr int kFinalSteps = 30;
    static constexpr int kQuickGames = 200;
    // States the solver may search to prove a stage.
    static constexpr long long kProofLimit = 200'000;

    struct Result {
        std::shared_ptr<GridLevelData> stage;  // null when refused or none was found
        std::string problem;                   // why not
        int tried = 0;                         // deals measured (each swap is a deal)
        int wins = 0;                          // the kept stage's wins of the standard games
        double WinRate() const;
        bool Ok() const { return stage != nullptr; }
    };

    static Result Generate(const StageTargets& targets);
};

}  // namespace zorvik
