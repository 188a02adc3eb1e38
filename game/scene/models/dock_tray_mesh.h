#pragma once
// The dock's tray: a rounded cream board with a row of recessed slots, one per dock slot.

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace zorvik {

class DockTrayMesh {
public:
    DockTrayMesh() = delete;

    static constexpr int kSlots = 7;
    static constexpr float kPitch = 1.14f;  // from one slot's middle to the next
    static constexpr float kFloor = 0.0f;   // height of a slot's floor in tray space
    static constexpr float kWall = 0.2f;    // height of the walls between slots

    static MeshPtr Build();
    // Middle of slot i's floor, in tray space (slot 0 on the left).
    static Vec3 SlotCenter(int index);
};

}  // namespace zorvik
