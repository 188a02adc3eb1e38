#pragma once
// Which cell of a grid the cursor points at. The ray through the cursor is followed through the
// box, whose cells stand along the world axes from the grid object's position (as its block models
// do). With a layer chosen the answer is the cell of that layer whose floor the ray crosses, so
// inner and upper cells are reached whatever lies in front of them; without one, it is the first
// filled cell on the ray, or the empty cell just in front of it when a block is to be placed.

#include <optional>

#include "engine/math/math.h"

namespace zorvik {

class GridController;

class CellPicker {
public:
    CellPicker() = delete;

    static constexpr int kAnyLayer = -1;

    // `layer` is a layer of the box or kAnyLayer. With kAnyLayer and nothing filled on the way,
    // the cell of the bottom layer under the ray. None when the ray misses the box.
    static std::optional<Int3> Pick(const Ray& ray, const GridController& grid, int layer,
                                    bool wantEmpty);
    // The cell of `layer` whose floor the ray crosses, if the ray crosses it inside the box.
    static std::optional<Int3> OnLayerFloor(const Ray& ray, const Vec3& origin, Int3 resolution,
                                            int layer);
};

}  // namespace zorvik
