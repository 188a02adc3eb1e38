#pragma once
// The level editor at work on one grid: every operation the property panel, the mouse and the
// editor script perform, each applied through the grid's editor methods and then recorded, so
// that undo and redo, the save, the verdict and the block models follow at once. The grid's own
// fields hold the editor's state; the session keeps it while the stage is played.

#include <optional>
#include <string>
#include <vector>

#include "app/editor/editor_session.h"
#include "engine/core/component.h"
#include "game/puzzle/grid_controller.h"
#include "game/puzzle/grid_level_data.h"

namespace zorvik {

class OrbitCamera;
class ShipDresser;

class StageEditor : public Component {
public:
    EditorSession* session = nullptr;
    GridController* grid = nullptr;
    ShipDresser* dresser = nullptr;  // fits the ship to the box as its size changes
    OrbitCamera* orbit = nullptr;

    // ---- what the designer does ----
    void Click(Int3 cell);
    void SelectAction(GridController::Action action);
    void SetBlockType(BlockType type);
    void SetTileColor(TileColor color);
    void SetBoxed(bool boxed);
    void AddToSpawnList(TileColor color);
    void RemoveFromSpawnList(std::size_t index);
    // Moves the entry at `from` to `to`, the others closing up.
    void MoveInSpawnList(std::size_t from, std::size_t to);
    void SetShipType(GridLevelData::ShipType type);
    void SetTutorial(bool showTapTutorial, bool showTutorialText, const std::string& text);
    bool Undo();
    bool Redo();
    // Writes the stage to the session's file; false (and the reason in the pane) when the stage
    // reader refuses it, when a colour does not come in threes (see SaveDraft), or when the file
    // cannot be written.
    bool Save();
    // Save, also for a stage whose colours do not all come in threes yet: unfinished work is
    // kept, and the pane says why the content check will refuse it.
    bool SaveDraft();
    // What Save on the panel and Ctrl+S do: saves a finished stage at once, and for a draft
    // has the panel ask first.
    void RequestSave();
    // The answers to the offer of an earlier session's unsaved changes: take them as one change
    // (undo goes back to the file as saved), or let them go and remove the draft.
    void Recover();
    void DiscardRecovery();
    void PrintGrid();
    void PrintCounts();
    // Ends the editing scene so that the window plays the stage; false (with the reason in the
    // pane) when the stage is not one the game would load.
    bool Play();
    void SetLayer(int layer);

    // ---- what the panel and the cell marks show ----
    // The cell the cursor is over, as a click would use it.
    std::optional<Int3> hoverCell;
    // What the next click does, in a sentence.
    std::string Instruction() const;
    // The block in a cell, in words ("Red Playable block, boxed"), or "empty".
    std::string Describe(Int3 cell) const;
    // Whether a model of the block is shown with the layer selection.
    bool IsShownAtLayer(const GridBlock& block) const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The pane's word when a click of Connect would pair blocks the game cannot pair; true when
    // the click goes no further.
    bool RefusePairing(Int3 cell);
    // The cells of the block a click completes in Add, if it completes one.
    std::optional<std::vector<Int3>> CellsAdded(Int3 cell) const;
    // What the pane says after a click of Add: why no block came, or what to know of the one that
    // did.
    void SayOfAdding(const std::vector<Int3>& cells, bool added);
    // Records the grid's blocks as the stage's newest state, then refreshes what shows it.
    void Commit();
    // Puts a recorded state back on the grid.
    void Restore(const GridLevelDataPtr& stage);
    // Sets a stage field that is not on the grid (ship, tutorial) and records it.
    void CommitStage(const std::shared_ptr<GridLevelData>& stage);
    void RefreshModels();
    void KeepFields();
    void TakeFields();
};

}  // namespace zorvik
