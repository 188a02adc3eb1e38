#pragma once
// The block model template: the GameBlock with its body, static, spawner, crate and link parts,
// their materials, the tap collider and the pop effect. Its origin is the centre of tile 0's cell
// and its forward axis points at tile 1's cell.

#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "game/puzzle/game_block.h"

namespace zorvik {

class GameBlockModel {
public:
    GameBlockModel() = delete;

    static GameBlock& Build(Scene& scene, Transform* parent);
    static Template<GameBlock> Prefab() { return {&GameBlockModel::Build}; }

    // The crate's opening, run by its animator on the trigger "Open".
    static constexpr float kOpenTime = 0.5f;
    // Height of the spawner's counter in cells.
    static constexpr float kCounterSize = 1.3f;
};

}  // namespace zorvik
