#pragma once
// The authored layout of one stage: which ship carries it, its tutorial flags, the size of its box
// and its blocks as a designer placed them. A grid copies the blocks when the stage loads, so play
// never changes the layout.

#include <string>
#include <vector>

#include "game/puzzle/grid_controller.h"

namespace zorvik {

struct StageTargets;

struct GridLevelData {
    enum class ShipType { Small = 0, Big = 1 };

    ShipType shipType = ShipType::Big;
    bool showTapTutorial = false;
    bool showTutorialText = false;
    std::string tutorialText;
    Int3 resolution;
    std::vector<GridBlockPtr> gridBlocks;
    // What the generator was asked for, when it made the stage; kept through a load and a save.
    std::shared_ptr<const StageTargets> generator;
    // The file the layout came from ("" when built in code); named in messages about it.
    std::string name;
};

using GridLevelDataPtr = std::shared_ptr<const GridLevelData>;

}  // namespace zorvik
