#pragma once
// The shape of a generated stage before it has colours: spawners and static blocks on the bottom
// layer, two-cell blocks lying flat in layers that each rest on the one below, connected pairs side
// by side and boxed blocks beside something that will open them.

#include <memory>

#include "engine/core/random.h"
#include "game/puzzle/grid_level_data.h"
#include "game/puzzle/stage_targets.h"

namespace zorvik {

class StageLayoutBuilder {
public:
    StageLayoutBuilder() = delete;

    // A layout of the targets' blocks, every one Green (and every spawner's list Green) until the
    // colours are dealt; null when this try could not place them all. The targets must have no
    // Problem().
    static std::shared_ptr<GridLevelData> Build(const StageTargets& targets, Rng& rng);
};

}  // namespace zorvik
