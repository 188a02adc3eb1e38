/*
 * Finds the grid cell a ray points at. With a layer given, Pick cuts the ray with that layer's
 * floor plane. Otherwise it clips the ray to the grid's box and walks the cells in order up to the
 * first filled one, falling back on the floor of layer 0 when it meets none.
 */
#include "app/editor/cell_picker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/puzzle/grid_controller.h"
#include "game/puzzle/grid_helper.h"

namespace zorvik {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Where a ray (in box space) is inside the box [0, size]: the entry and exit distances.
bool ClipToBox(const Ray& ray, const Vec3& size, float& enter, float& leave) {
    // Starting at 0 makes a ray from inside the box begin at its origin, and a box wholly behind
    // the ray ends with leave below enter, a miss.
    enter = 0;
    leave = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to these two faces never crosses them: it runs between them all the way
        // or misses the box. Skipping the axis also avoids dividing by nearly zero.
        if (std::abs(d) < 1e-9f) {
            if (o < 0 || o > size[axis]) return false;
            continue;
        }
        float t0 = (0 - o) / d, t1 = (size[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave;
}

// Walks the cells the ray passes through, in order, until `visit` returns true or the box ends.
template <class Visit>
void WalkCells(const Ray& ray, Int3 resolution, float enter, float leave, Visit&& visit) {
    // A hair inside, so that a ray entering on a cell's face starts in that cell.
    const float from = enter + 1e-4f;
    const Vec3 start = ray.GetPoint(from);
    int cell[3], step[3], size[3] = {resolution.x, resolution.y, resolution.z};
    float next[3], delta[3];
    for (int a = 0; a < 3; ++a) {
        // The clamp holds a start on the far face in range: 4.0 on an axis of 4 cells gives cell
        // 3.
        cell[a] = std::clamp(int(std::floor(start[a])), 0, size[a] - 1);
        const float d = ray.direction[a];
        step[a] = d > 0 ? 1 : (d < 0 ? -1 : 0);
        delta[a] = step[a] ? std::abs(1.0f / d) : kInfinity;
        const float boundary = float(cell[a] + (step[a] > 0 ? 1 : 0));
        // next is the distance along the ray to the coming cell boundary, delta the distance
        // across one cell. From x = 0.25 with direction 0.5, the boundary at 1 is 1.5 further on
        // and each later one 2 more.
        next[a] = step[a] ? from + (boundary - start[a]) / d : kInfinity;
    }
    for (;;) {
        if (visit(Int3{cell[0], cell[1], cell[2]})) return;
        // Steps over the nearest boundary; an axis the ray does not move along stays at infinity,
        // and a tie goes to the later axis.
        const int a = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        if (next[a] > leave) return;
        cell[a] += step[a];
        if (cell[a] < 0 || cell[a] >= size[a]) return;
        next[a] += delta[a];
    }
}

}  // namespace

std::optional<Int3> CellPicker::OnLayerFloor(const Ray& ray, const Vec3& origin, Int3 resolution,
                                             int layer) {
    if (std::abs(ray.direction.y) < 1e-9f) return std::nullopt;
    const float t = (origin.y + float(layer) - ray.origin.y) / ray.direction.y;
    if (t < 0) return std::nullopt;
    const Vec3 at = ray.GetPoint(t) - origin;
    // Floor rather than a bare cast, which would turn -0.3 into cell 0 instead of -1, outside the
    // grid.
    const Int3 cell{int(std::floor(at.x)), layer, int(std::floor(at.z))};
    if (!GridHelper::IsInside(cell, resolution)) return std::nullopt;
    return cell;
}

std::optional<Int3> CellPicker::Pick(const Ray& ray, const GridController& grid, int layer,
                                     bool wantEmpty) {
    const Vec3 origin = grid.transform.Position();
    const Int3 resolution = grid.resolution;
    if (resolution.x <= 0 || resolution.y <= 0 || resolution.z <= 0) return std::nullopt;
    if (layer != kAnyLayer) return OnLayerFloor(ray, origin, resolution, layer);

    // Only the position is taken off, so cells are treated as unit cubes aligned with the world
    // axes.
    const Ray local{ray.origin - origin, ray.direction};
    float enter = 0, leave = 0;
    if (!ClipToBox(local, resolution.ToVec3(), enter, leave)) return std::nullopt;
    std::optional<Int3> found, before;
    bool hit = false;
    WalkCells(local, resolution, enter, leave, [&](Int3 cell) {
        if (!grid.IsPositionFilled(cell)) {
            before = cell;
            return false;
        }
        // Kept apart from found, because with wantEmpty a filled first cell leaves before unset;
        // Pick then returns nothing instead of trying the floor.
        hit = true;
        found = wantEmpty ? before : std::optional<Int3>(cell);
        return true;
    });
    if (hit) return found;
    return OnLayerFloor(ray, origin, resolution, 0);
}

}  // namespace zorvik
