#pragma once
// The row of slots beside the ship that receives every block the player takes. A block goes right
// behind the blocks of its colour; three of a colour pop and the rest close up; a placement that
// leaves no slot empty loses the level. The slots before the last placement are kept for undo.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/puzzle/grid_controller.h"

namespace zorvik {

class GameBlock;

class Dock : public Component {
public:
    struct DockSlot {
        bool isEmpty = true;
        // Where a block in this slot rests and which way it faces (its forward axis).
        Ref<Transform> placementPosition;
        GridBlockPtr gridBlock;  // meaningful only while the slot is occupied
    };

    // Left to right. Occupied slots always form one run from the left.
    std::vector<DockSlot> dockSlots;
    // Builds the dock models when undo restores the slots.
    Template<GameBlock> gameBlockPrefab;

    void ResetDock();
    void ResetSlot(DockSlot& slot, bool destroyModel);
    bool HasEmptySlot() const;
    int GetEmptySlotCount() const;
    void PlaceGameBlock(GameBlock& gameBlock);
    int FindSuitableSlotIndex(const GameBlock& block) const;
    void ShiftSlots(int targetSlotIndex);
    void MatchIfPossible(TileColor color);
    void SaveSlots();
    void RevertSlots();

    // A block in slot i rests half a cell left of and above the slot's point, facing its forward.
    Vec3 RestingPosition(int index) const;
    Quat RestingRotation(int index) const;
    const std::vector<DockSlot>& PreviousDockSlots() const { return _previousDockSlots; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MoveModelToSlot(int index, float delay);
    static void PopBlock(const Ref<GameBlock>& model);

    std::vector<DockSlot> _previousDockSlots;
};

}  // namespace zorvik
