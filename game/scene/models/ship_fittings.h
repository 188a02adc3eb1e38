#pragma once
// The meshes that dress a ship for one stage: its hull, its cabin and the frame of its grid. They
// take a millisecond or two to make, so they are made ahead on a worker of their own as soon as
// the stage to come is known, and the frame that brings the ship in only picks them up (see
// ModelWorker; without threads it makes one of them a frame). A ship that asks
// for meshes nobody prepared, or before they are done, gets them made at once: a ship is never
// shown half dressed.
//
// Every call is made on the game's thread; the worker only ever sees the size and a copy of the
// paint.

#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "game/scene/models/ship_meshes.h"

namespace zorvik {

class ShipFittings {
public:
    struct Set {
        MeshPtr hull, cabin, frame;
    };

    ShipFittings() = delete;

    // Starts making the meshes of a ship of `style` around a box of `size`, in the ships' paint of
    // now; nothing when they are made or underway.
    static void Prepare(ShipStyle style, Int3 size);
    // Those meshes: the prepared ones, or made here and now.
    static Set Take(ShipStyle style, Int3 size);
    // Whether all three are made (in the paint of now).
    static bool IsReady(ShipStyle style, Int3 size);
    // Waits for the worker to finish what it was given (tests).
    static void Settle();
    // How many meshes were made on the game's thread because they were not ready (tests).
    static int MadeInPlace();
    // Forgets everything prepared (tests).
    static void Clear();
};

}  // namespace zorvik
