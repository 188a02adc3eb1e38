#pragma once
// Everything the level editor keeps while the window switches between editing the stage and
// playing it, and for as long as the editor runs: the file, the undo history (whose current state
// is the stage as edited), the editor's fields as the designer left them, the view, the solver's
// latest verdict and the text pane.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/cell_picker.h"
#include "app/editor/edit_history.h"
#include "app/editor/recovery_draft.h"
#include "app/editor/stage_problem.h"
#include "app/editor/stage_verdict.h"
#include "game/puzzle/grid_controller.h"

namespace zorvik {

class EditorSession {
public:
    // What the window shows after the current scene ends.
    enum class Next { Quit, Edit, Play };

    // The editor's fields of the grid, kept while the stage is played.
    struct Fields {
        GridController::Action action = GridController::Action::None;
        BlockType blockType = BlockType::Playable;
        TileColor tileColor = TileColor::Green;
        std::vector<TileColor> spawnList;
        bool boxed = false;
        std::optional<Int3> editCell;  // tile 0 of the block selected in Edit
    };

    struct View {
        bool set = false;  // false: framed afresh for the stage
        float yaw = 0, pitch = 0, distance = 0;
    };

    // `savedText` is the file as it is on disk ("" for a stage not saved yet: until it is changed,
    // there is nothing to lose).
    EditorSession(std::filesystem::path file, GridLevelDataPtr stage, std::string savedText);

    const std::filesystem::path& File() const { return _file; }
    const GridLevelDataPtr& Stage() const { return history.Current(); }
    bool IsModified() const { return history.CurrentText() != _savedText; }
    void MarkSaved() { _savedText = history.CurrentText(); }
    // The window's title: the file, and whether it has changes not saved.
    std::string WindowTitle() const;

    // A line for the text pane, and the log unless it is already there.
    void Say(const std::string& line, bool alsoToLog = true);
    const std::vector<std::string>& Pane() const { return _pane; }
    void ClearPane() { _pane.clear(); }

    // After every change: what keeps the game from loading the stage, the colour counts, and a
    // fresh verdict asked of the worker when the stage can be judged at all.
    void Judge(const std::array<int, 9>& colorCounts);
    // Takes a verdict that arrived; true when the picture should change.
    bool CollectVerdict();
    // Why the stage cannot be played or saved yet, in the designer's words (see StageProblem);
    // empty when it can.
    const std::string& Problem() const { return _problem.text; }
    const std::vector<Int3>& ProblemCells() const { return _problem.cells; }
    const std::optional<StageVerdict>& Verdict() const { return _verdict; }
    bool IsJudging() const { return _verdicts.IsBusy(); }
    void WaitForVerdict();
    const std::array<int, 9>& ColorCounts() const { return _colorCounts; }
    // The colours whose counts are not a multiple of three, in a sentence ("Red 4 and Blue 1
    // are not multiples of 3"); empty when every colour comes in threes. Such a stage loads and
    // plays, but blocks stay behind in the dock and the content check refuses it: it is kept
    // only as a draft.
    std::string UnevenColours() const;
    bool IsDraft() const { return !UnevenColours().empty(); }

    EditHistory history;
    Fields fields;
    bool fieldsSet = false;  // false until the panel first opened (OnInspectorInit)
    int layer = CellPicker::kAnyLayer;
    bool hideAboveLayer = true;
    View view;
    Next next = Next::Quit;
    // The window was asked to close: true when nothing would be lost. Otherwise the panel asks
    // what to become of the changes, and a close asked for again while it asks changes nothing.
    bool MayCloseWindow();
    // The window was asked to close with changes not saved; the designer may let them go.
    bool askBeforeQuit = false;
    bool quitWithoutSaving = false;
    // Save was asked for on a stage that can only be kept as a draft: the panel asks first.
    bool askSaveDraft = false;
    // Changes an earlier session could not save, offered back until the designer answers; while
    // the offer stands, this session leaves that draft alone. `recovered` once they were taken.
    std::optional<RecoveryDraft::Found> recovery;
    bool recovered = false;

    // Seconds after the last change that the recovery draft catches up with it.
    static constexpr double kDraftDelay = 1.0;
    // Keeps the recovery draft in step with the changes not saved: written kDraftDelay seconds
    // after the last of them, so that a crash, a kill or a display that goes away loses no more
    // than that moment; removed once there are none. The seconds until it is next due (0: none).
    double KeepDraftInStep(double now);
    // The same at once (before a play-test). False (and the reason on stderr) when the changes
    // could not be kept.
    bool KeepDraftNow();
    // The editor is being stopped from outside (a quit signal): the changes not saved go to the
    // draft, never to the stage's file, and stderr says where they are.
    void KeepUnsavedChanges();
    // The editor ends as the designer left it: this session's draft goes, and the one taken
    // back from an earlier session.
    void EndDraft();
    // Panel sections the designer opened stay open across the scenes of the session.
    bool stageSettingsOpen = false;

private:
    std::filesystem::path _file;
    std::string _savedText;
    std::vector<std::string> _pane;
    StageProblem _problem;
    std::optional<StageVerdict> _verdict;
    std::array<int, 9> _colorCounts{};
    VerdictWorker _verdicts;
    bool _draftWritten = false;  // the draft file holds this session's changes
    std::string _draftTried;     // the text last written to the draft, or tried
    bool _draftTriedOk = true;
    std::string _changed;  // the text of the latest change and when it came
    double _changedAt = 0;
};

}  // namespace zorvik
