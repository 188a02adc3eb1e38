/*
 * Turns the designer's clicks and panel choices into changes of the stage, and keeps grid, undo
 * history, verdict and block models in step. An edit of blocks goes from the grid into level data
 * and then the history (Commit); a stage setting changes a copy of the data first (CommitStage);
 * undo, redo and recovery go the other way, from a stage into the grid (Restore). The session
 * outlives the scene, so fields and view are put there on destruction and taken back by Start. The
 * grid and session pointers must be set before Start, while the orbit camera and the dresser may
 * be null.
 */
#include "app/editor/stage_editor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "app/editor/block_name.h"
#include "app/editor/orbit_camera.h"
#include "app/editor/recovery_draft.h"
#include "engine/core/frame_demand.h"
#include "engine/core/log.h"
#include "engine/core/redraw.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/stage_save.h"
#include "game/scene/models/ship_dresser.h"

namespace zorvik {

namespace {

using Action = GridController::Action;

// Why even a draft is refused when the stage reader has something against the stage.
constexpr const char* kUnreadable =
    ". Not even a draft is saved: the game and the editor could not open the file again.";

// Seconds between looks at the verdict worker while it searches.
constexpr double kVerdictPoll = 0.1;

// While it lives, warnings and errors of the log are kept for the text pane as well.
class PaneEcho {
public:
    // The sink holds a pointer to this object, which is why it cannot be copied. Lines are passed
    // on to the earlier sink, or written to stderr when there was none, so nothing is lost from
    // the log meanwhile.
    PaneEcho() {
        _previous = Log::SetSink([this](LogLevel level, const std::string& message) {
            if (level >= LogLevel::Warning) lines.push_back(message);
            if (_previous)
                _previous(level, message);
            else
                std::fprintf(stderr, "[%s] %s\n", Log::LevelName(level).data(), message.c_str());
        });
    }
    // Puts the earlier sink back, so echoes that overlap have to end in the reverse order of their
    // making.
    ~PaneEcho() { Log::SetSink(std::move(_previous)); }
    PaneEcho(const PaneEcho&) = delete;
    PaneEcho& operator=(const PaneEcho&) = delete;

    std::vector<std::string> lines;

private:
    Log::Sink _previous;
};

std::string CellText(Int3 cell) {
    std::ostringstream out;
    out << cell;
    return out.str();
}

std::string Capitalised(std::string text) {
    // The cast matters: toupper is undefined for a negative char, which a byte outside ASCII can
    // be.
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// A selection is remembered by cell rather than by pointer, since loading a stage fills the grid
// anew. Empty for no block or one without tiles.
std::optional<Int3> FirstCell(const GridBlockPtr& block) {
    if (!block || block->tiles.empty()) return std::nullopt;
    return block->tiles[0].position;
}

}  // namespace

void StageEditor::Start() {
    grid->levelData = session->Stage();
    grid->LoadLevelData();
    // Only the first scene of the session sets up the fields and asks for a verdict; later scenes
    // find both in the session.
    if (!session->fieldsSet) {
        grid->OnInspectorInit();
        session->fieldsSet = true;
        session->Judge(grid->CountBlockColors());
    } else {
        TakeFields();
    }
    RefreshModels();
    if (!orbit) return;
    const EditorSession::View& view = session->view;
    orbit->Frame(grid->transform.Position(), grid->resolution);
    // Frame has already set the target and a fitting distance; a kept view replaces the angles and
    // the distance but not the target.
    if (view.set) {
        orbit->yaw = view.yaw;
        orbit->pitch = view.pitch;
        orbit->distance = view.distance;
    }
    orbit->Apply();
}

void StageEditor::Update() {
    if (session->CollectVerdict()) Redraw::Request();
    // The worker's answer is collected by looking, so another wake is asked for as long as it is
    // searching.
    if (session->IsJudging()) FrameDemand::RequestWakeIn(kVerdictPoll);
    if (const double due = session->KeepDraftInStep(Time::RealTime()); due > 0)
        FrameDemand::RequestWakeIn(due);
}

void StageEditor::OnDestroy() {
    KeepFields();
    if (orbit) session->view = {true, orbit->yaw, orbit->pitch, orbit->distance};
}

void StageEditor::KeepFields() {
    EditorSession::Fields& f = session->fields;
    f.action = grid->action;
    f.blockType = grid->blockType;
    f.tileColor = grid->tileColor;
    f.spawnList = grid->spawnList;
    f.boxed = grid->boxed;
    f.editCell = FirstCell(grid->editActionSelectedBlock);
}

void StageEditor::TakeFields() {
    const EditorSession::Fields& f = session->fields;
    grid->SelectAction(f.action);
    grid->blockType = f.blockType;
    grid->tileColor = f.tileColor;
    grid->spawnList = f.spawnList;
    grid->boxed = f.boxed;
    // Clicking the kept cell selects the block again in the newly loaded grid. It comes after
    // SelectAction because the click acts according to the current action.
    if (f.action == Action::Edit && f.editCell) grid->OnClickedTile(*f.editCell);
}

// ---- operations ----

void StageEditor::Click(Int3 cell) {
    // Refused pairings stop here, before the grid sees the click, so a first block already chosen
    // stays chosen.
    if (grid->action == Action::Connect && RefusePairing(cell)) return;
    const GridBlockPtr clicked = grid->GetBlockAtPosition(cell);
    // The partner is looked up before the disconnect, while connectedBlockPos still tells where it
    // is. The click further down then removes a block that is no longer paired.
    if (grid->action == Action::Remove && clicked && clicked->isConnected) {
        // A pair of one would be a stage the game refuses: the partner leaves on its own now.
        const GridBlockPtr partner = grid->GetBlockAtPosition(clicked->connectedBlockPos);
        grid->DisconnectGridBlock(clicked);
        if (partner)
            session->Say("Removed " + BlockName(*clicked) + "; " + BlockName(*partner) +
                         ", its partner, now leaves on its own.");
    }
    if (grid->action == Action::Disconnect && clicked && !clicked->isConnected)
        session->Say(Capitalised(BlockName(*clicked)) + " is not connected.");
    // Both are read before the click, so that they describe the grid the click acts on; a larger
    // block count afterwards is the sign that a block was added.
    const std::optional<std::vector<Int3>> adding = CellsAdded(cell);
    const std::size_t blocks = grid->gridBlocks.size();
    {
        // The grid's own messages (a block that cannot be made) reach the pane.
        PaneEcho echo;
        grid->OnClickedTile(cell);
        // The echo has already passed these lines to the log, so they go to the pane only.
        for (const std::string& line : echo.lines) session->Say(line, false);
        // When the grid gave its own reason, no second one is added.
        if (adding && echo.lines.empty()) SayOfAdding(*adding, grid->gridBlocks.size() > blocks);
    }
    // Called even if the click changed nothing: Commit stops when the history has nothing new to
    // record.
    Commit();
}

// True when the click must go no further, with the reason already said. The checks run from the
// block's type to its present partner to the block chosen first, and only the first that applies
// is reported.
bool StageEditor::RefusePairing(Int3 cell) {
    const GridBlockPtr block = grid->GetBlockAtPosition(cell);
    if (!block) return false;  // an empty cell chooses nothing
    std::string why;
    if (block->type != BlockType::Playable)
        why = "Only Playable blocks leave the box in pairs: " + BlockName(*block) +
              " cannot be connected.";
    else if (block->isConnected)
        why = Capitalised(BlockName(*block)) + " is connected already: disconnect it first.";
    else if (grid->connectActionIndex == 1 && block == grid->connectActionSelectedBlock1)
        why = "A block cannot be connected with itself: click another block.";
    if (why.empty()) return false;
    session->Say(why);
    return true;
}

// The cells the coming click would fill, or nothing when it would not complete a block. A static
// block takes one cell; any other takes two, so its first click yields nothing and the second
// yields the remembered cell and this one.
std::optional<std::vector<Int3>> StageEditor::CellsAdded(Int3 cell) const {
    if (grid->action != Action::Add) return std::nullopt;
    if (grid->blockType == BlockType::Static) return std::vector<Int3>{cell};
    if (grid->addActionIndex == 1) return std::vector<Int3>{grid->addActionPos1, cell};
    return std::nullopt;
}

void StageEditor::SayOfAdding(const std::vector<Int3>& cells, bool added) {
    if (added) {
        // An upright spawner is worse off, and the panel says so in red.
        if (cells.size() == 2 && cells[0].y != cells[1].y && grid->blockType == BlockType::Playable)
            session->Say("The block stands upright: it can never leave the box.");
        return;
    }
    // Names the first cell at fault and stops. The bounds are checked before asking the grid what
    // stands there.
    for (const Int3 cell : cells) {
        if (!GridHelper::IsInside(cell, grid->resolution)) {
            session->Say("Not added: " + CellName(cell) + " lies outside the box.");
            return;
        }
        if (const GridBlockPtr there = grid->GetBlockAtPosition(cell)) {
            session->Say("Not added: " + CellName(cell) + " is taken by " + BlockName(*there) +
                         ".");
            return;
        }
    }
}

void StageEditor::SelectAction(Action action) {
    grid->SelectAction(action);
}

// Nothing is committed here: the type is a field of the panel and the stage itself stays as it is.
void StageEditor::SetBlockType(BlockType type) {
    grid->blockType = type;
}

// The field is set first, then the grid is told, then the result is recorded. Boxed and the spawn
// list follow the same order.
void StageEditor::SetTileColor(TileColor color) {
    grid->tileColor = color;
    grid->OnTileColorChanged();
    Commit();
}

void StageEditor::SetBoxed(bool boxed) {
    grid->boxed = boxed;
    grid->OnBoxedChanged();
    Commit();
}

void StageEditor::AddToSpawnList(TileColor color) {
    grid->spawnList.push_back(color);
    grid->OnSpawnListChanged();
    Commit();
}

void StageEditor::RemoveFromSpawnList(std::size_t index) {
    if (index >= grid->spawnList.size()) return;
    grid->spawnList.erase(grid->spawnList.begin() + std::ptrdiff_t(index));
    grid->OnSpawnListChanged();
    Commit();
}

// `to` is the place in the finished list. With Red, Green, Blue and a move from 0 to 2, erasing
// leaves Green, Blue, and inserting at 2 gives Green, Blue, Red. As `to` is below the old size, it
// is at most the end of the shortened list.
void StageEditor::MoveInSpawnList(std::size_t from, std::size_t to) {
    std::vector<TileColor>& list = grid->spawnList;
    if (from >= list.size() || to >= list.size() || from == to) return;
    const TileColor moved = list[from];
    list.erase(list.begin() + std::ptrdiff_t(from));
    list.insert(list.begin() + std::ptrdiff_t(to), moved);
    grid->OnSpawnListChanged();
    Commit();
}

void StageEditor::SetShipType(GridLevelData::ShipType type) {
    if (session->Stage()->shipType == type) return;
    // The current stage is shared with the undo history, so a copy is changed and recorded
    // instead.
    auto stage = std::make_shared<GridLevelData>(*session->Stage());
    stage->shipType = type;
    CommitStage(stage);
}

void StageEditor::SetTutorial(bool showTapTutorial, bool showTutorialText,
                              const std::string& text) {
    auto stage = std::make_shared<GridLevelData>(*session->Stage());
    stage->showTapTutorial = showTapTutorial;
    stage->showTutorialText = showTutorialText;
    stage->tutorialText = text;
    CommitStage(stage);
}

// A null stage means there is no step to take, and the grid is left untouched.
bool StageEditor::Undo() {
    const GridLevelDataPtr stage = session->history.Undo();
    if (stage) Restore(stage);
    return stage != nullptr;
}

bool StageEditor::Redo() {
    const GridLevelDataPtr stage = session->history.Redo();
    if (stage) Restore(stage);
    return stage != nullptr;
}

bool StageEditor::Save() {
    // A stage the reader refuses is refused for that first: a draft would not help it.
    const std::string uneven = session->Problem().empty() ? session->UnevenColours() : "";
    if (!uneven.empty()) {
        session->Say("Not saved: " + uneven +
                     ", and zorvik-levels check refuses a stage until every colour comes in "
                     "threes. Save it as a draft to keep it as it is.");
        return false;
    }
    return SaveDraft();
}

bool StageEditor::SaveDraft() {
    if (!session->Problem().empty()) {
        // Nor as a draft: neither the game nor the editor would open such a file again.
        session->Say("Not saved: " + session->Problem() + kUnreadable);
        return false;
    }
    // An empty string means success. On failure the changes go on counting as not saved.
    if (const std::string problem = StageSave::Save(*session->Stage(), session->File());
        !problem.empty()) {
        session->Say("Not saved: " + problem);
        return false;
    }
    // Has to come before KeepDraftNow, which goes by whether there are unsaved changes: the other
    // way round it would keep the draft instead of removing it.
    session->MarkSaved();
    // The changes are in the file now: the draft of them goes.
    session->KeepDraftNow();
    if (const std::string uneven = session->UnevenColours(); !uneven.empty())
        session->Say("Saved a draft to " + session->File().string() + ": " + uneven +
                     ", so zorvik-levels check refuses the stage until every colour comes in "
                     "threes.");
    else
        session->Say("Saved " + session->File().string());
    return true;
}

void StageEditor::RequestSave() {
    // Only an uneven but readable stage raises the question. One with a problem goes to Save,
    // which refuses it and says why.
    if (session->IsDraft() && session->Problem().empty())
        session->askSaveDraft = true;
    else
        Save();
}

void StageEditor::Recover() {
    // An unreadable draft has no stage to take back; its offer stands until it is discarded.
    if (!session->recovery || !session->recovery->stage) return;
    // Stage and name are copied out first, because the reset below destroys the offer that holds
    // them.
    const GridLevelDataPtr stage = session->recovery->stage;
    const std::string draft = session->recovery->file.filename().string();
    session->recovery.reset();
    session->recovered = true;
    // Recorded as a step of its own, so a single Undo leads back from the recovered stage.
    if (!session->history.Record(stage)) {
        session->Say(draft + " held the stage as it is saved: nothing to recover.");
        return;
    }
    Restore(stage);
    session->Say("Recovered the unsaved changes from " + draft +
                 ". Undo goes back to the stage as saved; the file changes when you save.");
}

void StageEditor::DiscardRecovery() {
    if (!session->recovery) return;
    session->Say("Discarded the unsaved changes in " + session->recovery->file.filename().string() +
                 ".");
    session->recovery.reset();
    RecoveryDraft::Forget(session->File());
}

void StageEditor::PrintGrid() {
    session->Say("Grid, layer by layer from the bottom (x rows of z cells):\n" + grid->PrintGrid(),
                 false);
}

void StageEditor::PrintCounts() {
    session->Say("Blocks per colour: " + grid->PrintBlockCounts(), false);
}

bool StageEditor::Play() {
    if (!session->Problem().empty()) {
        session->Say("Cannot play the stage yet: " + session->Problem() + ".");
        return false;
    }
    // Uneven colours only earn a warning here, whereas a problem stops the play-test.
    if (const std::string uneven = session->UnevenColours(); !uneven.empty())
        session->Say("Play-test of a draft: " + uneven +
                     ", so blocks will stay behind in the dock.");
    // The play-test has no draft of its own: whatever is not saved is kept aside first.
    session->KeepDraftNow();
    session->next = EditorSession::Next::Play;
    gameObject.scene.RequestQuit();
    return true;
}

void StageEditor::SetLayer(int layer) {
    // Kept between the any-layer value and the top layer: in a box 5 cells high, asking for 7
    // gives 4.
    session->layer = std::clamp(layer, int(CellPicker::kAnyLayer), grid->resolution.y - 1);
    RefreshModels();
}

// ---- recording and showing ----

void StageEditor::Commit() {
    // Writes the grid's blocks into its level data, which is what the history records. When
    // nothing differs, the verdict and the models are left as they are.
    grid->SaveLevelData();
    if (!session->history.Record(grid->levelData)) return;
    session->Judge(grid->CountBlockColors());
    RefreshModels();
}

void StageEditor::CommitStage(const std::shared_ptr<GridLevelData>& stage) {
    // Compared before Record, which makes the new stage the current one; afterwards the two would
    // be equal.
    const bool newShip = stage->shipType != session->Stage()->shipType;
    if (!session->history.Record(stage)) return;
    // The blocks are the same, so the grid takes the new data without being loaded again.
    grid->levelData = stage;
    session->Judge(grid->CountBlockColors());
    if (newShip) {
        // The other ship is another template: the editing scene is built again around it.
        session->next = EditorSession::Next::Edit;
        gameObject.scene.RequestQuit();
    }
}

// Shows a stage the history already holds as current, so nothing is recorded here; doing so would
// add a step to the very history being walked.
void StageEditor::Restore(const GridLevelDataPtr& stage) {
    const bool newShip = grid->levelData && grid->levelData->shipType != stage->shipType;
    const std::optional<Int3> selected = FirstCell(grid->editActionSelectedBlock);
    grid->levelData = stage;
    grid->LoadLevelData();
    // The selected block and a half-made pair belong to the blocks before the load, so both are
    // dropped.
    grid->editActionSelectedBlock = nullptr;
    grid->connectActionIndex = 0;
    // The block selected for Edit stays selected, with its fields as they are now.
    if (grid->action == Action::Edit && selected) grid->OnClickedTile(*selected);
    session->Judge(grid->CountBlockColors());
    RefreshModels();
    if (newShip) {
        session->next = EditorSession::Next::Edit;
        gameObject.scene.RequestQuit();
    }
}

void StageEditor::RefreshModels() {
    // Models have to be brought up to date before their visibility is set. Each one present is
    // switched on or off, so those hidden at a lower layer come back when the layer rises.
    grid->ShowGameBlocks();
    if (dresser) dresser->Fit();
    for (const GridBlockPtr& block : grid->gridBlocks)
        if (GameBlock* model = block->gameBlock.Get())
            model->gameObject.SetActive(IsShownAtLayer(*block));
    Redraw::Request();
}

bool StageEditor::IsShownAtLayer(const GridBlock& block) const {
    if (session->layer == CellPicker::kAnyLayer || !session->hideAboveLayer) return true;
    // One tile above the layer hides the whole block: at layer 1, a block on heights 1 and 2 is
    // hidden and one on 0 and 1 is shown.
    for (const GridTile& tile : block.tiles)
        if (tile.position.y > session->layer) return false;
    return true;
}

// ---- words for the panel ----

std::string StageEditor::Instruction() const {
    switch (grid->action) {
        case Action::None:
            return "Choose an action, then click cells of the box.";
        case Action::Add:
            if (grid->blockType == BlockType::Static) return "Click a cell for the static block.";
            if (grid->addActionIndex == 0) return "Click the first cell of the new block.";
            return "First cell " + CellText(grid->addActionPos1) +
                   ": click a neighbouring cell; the block faces it.";
        case Action::Remove:
            return "Click a block to remove it.";
        case Action::Edit:
            if (!grid->editActionSelectedBlock) return "Click a block to edit it.";
            return "Editing the " + Describe(grid->editActionSelectedBlock->tiles[0].position) +
                   " at " + CellText(grid->editActionSelectedBlock->tiles[0].position) + ".";
        case Action::Connect:
            // Also asks for the first block when none is held, which guards the access to its
            // tiles below.
            if (grid->connectActionIndex == 0 || !grid->connectActionSelectedBlock1)
                return "Click the first block of the pair.";
            return "Click the block to connect with the one at " +
                   CellText(grid->connectActionSelectedBlock1->tiles[0].position) + ".";
        case Action::Disconnect:
            return "Click a connected block to part it from its partner.";
    }
    return {};
}

// Builds the phrase from the block's kind and then its states, as in "spawner with 3 to spawn,
// boxed". Instruction puts it after "Editing the".
std::string StageEditor::Describe(Int3 cell) const {
    const GridBlockPtr block = grid->GetBlockAtPosition(cell);
    if (!block) return "empty";
    std::string text;
    if (block->type == BlockType::Spawner) {
        text = "spawner with " + std::to_string(block->spawnList.size()) + " to spawn";
    } else {
        text = std::string(GridHelper::TileColorName(block->tileColor)) + " " +
               std::string(GridHelper::BlockTypeName(block->type)) + " block";
    }
    if (block->isBoxed) text += ", boxed";
    if (block->isConnected) text += ", connected";
    return text;
}

}  // namespace zorvik
