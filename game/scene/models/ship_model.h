#pragma once
// The two ship templates: a small wooden boat and a big painted ship, each carrying one grid whose
// blocks are built from the block model template.

#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "game/puzzle/ship.h"

namespace zorvik {

class ShipModel {
public:
    ShipModel() = delete;

    static Ship& BuildSmall(Scene& scene, Transform* parent);
    static Ship& BuildBig(Scene& scene, Transform* parent);
    static Template<Ship> SmallPrefab() { return {&ShipModel::BuildSmall}; }
    static Template<Ship> BigPrefab() { return {&ShipModel::BuildBig}; }
};

}  // namespace zorvik
