#pragma once
// The ships' meshes, sized to the grid they carry: the hull with its bulwark and wooden deck, the
// cabin at the stern, and the box outline of the grid with its floor. The ship's origin is on the
// waterline at the middle of the grid; the bow points along -z, the way ships sail in.

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace zorvik {
class MeshBuilder;
}

namespace zorvik {

enum class ShipStyle { Small, Big };

class ShipMeshes {
public:
    ShipMeshes() = delete;

    // Height of the deck above the water, where the grid stands.
    static constexpr float kDeckHeight = 0.75f;
    // Room around the grid on deck.
    static constexpr float kMargin = 0.7f;
    // Height of the grid's floor above the deck, under the blocks (which rest 0.08 above the deck).
    static constexpr float kFloorTop = 0.05f;

    // The colours of a hull and its cabin roof; a ship theme repaints them.
    struct Paint {
        Rgba keel, side, stripe, rim, deck, roof;
    };
    static Paint DefaultPaint(ShipStyle style);
    static const Paint& CurrentPaint(ShipStyle style);
    // Ships built from now on wear `paint`; the dressers rebuild the ships already afloat when the
    // version moves on.
    static void SetPaint(ShipStyle style, const Paint& paint);
    static void ResetPaint();
    static unsigned PaintVersion();

    static MeshPtr Hull(ShipStyle style, Int3 resolution);
    // The same in `paint`: what a worker calls, which must not read the paint the game may change.
    static MeshPtr Hull(ShipStyle style, Int3 resolution, const Paint& paint);
    static MeshPtr Cabin(ShipStyle style, Int3 resolution);
    // How tall the cabin stands above the deck: above the box, whatever its height.
    static float CabinHeight(ShipStyle style, Int3 resolution);
    // Edges of the grid's box and its floor, in grid space (the box runs from 0 to resolution).
    static MeshPtr GridFrame(Int3 resolution);

    // Where the stern ends (local z), so the cabin and the camera framing can find it.
    static float SternZ(ShipStyle style, Int3 resolution);
    static float BowZ(Int3 resolution);

private:
    // Rows of window panes, one row a storey, on the bow-facing and the two side walls of the
    // box `center` and `size`, between the heights `bottom` and `top`.
    static void AddWindows(MeshBuilder& b, const Vec3& center, const Vec3& size, float bottom,
                           float top);
};

}  // namespace zorvik
