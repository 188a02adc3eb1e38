#pragma once
// Why the game would not load the stage being edited, in a level designer's words: what is wrong,
// at which cells, and what to do about it, rather than the field of the file the stage reader
// names. The cells let the view mark the place.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/puzzle/grid_level_data.h"

namespace zorvik {

struct StageProblem {
    // A clause without a capital or a full stop ("there is no block to tap; add ..."), to follow
    // "Cannot be played yet: " and the like; empty when the game loads the stage as it stands.
    std::string text;
    // The cells the problem is about, for the view to mark.
    std::vector<Int3> cells;

    bool IsEmpty() const { return text.empty(); }

    static StageProblem Find(const GridLevelData& stage);
};

}  // namespace zorvik
