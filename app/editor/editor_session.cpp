/*
 * While the stage has unsaved changes, keeps a recovery draft of it, and also holds the text pane
 * and the solver's latest verdict. KeepDraftInStep is called repeatedly with the time and writes
 * once the text has been still long enough; KeepUnsavedChanges is the last resort when the editor
 * stops early. Judge starts a verdict, and CollectVerdict or WaitForVerdict brings it in.
 */
#include "app/editor/editor_session.h"

#include <cstdio>

#include "engine/core/log.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/level_solver.h"

namespace zorvik {

namespace {

// The pane keeps the latest lines; older ones stay in the log.
constexpr std::size_t kPaneLines = 400;

}  // namespace

EditorSession::EditorSession(std::filesystem::path file, GridLevelDataPtr stage,
                             std::string savedText)
    : _file(std::move(file)),
      _savedText(std::move(savedText)),
      _verdicts(LevelSolver::kCheckStateLimit) {
    history.Reset(std::move(stage));
    // A new stage left as it was opened loses nothing when the editor closes.
    if (_savedText.empty()) _savedText = history.CurrentText();
}

std::string EditorSession::WindowTitle() const {
    return "Zorvik level editor: " + _file.filename().string() + (IsModified() ? " (changed)" : "");
}

bool EditorSession::MayCloseWindow() {
    if (!IsModified() || quitWithoutSaving) return true;
    askBeforeQuit = true;
    return false;
}

// Returns how long the caller may wait before asking again, or 0 when there is nothing to wait
// for. A new text restarts the wait: with a change first seen at 10.0, a call at 10.5 returns
// kDraftDelay minus 0.5 if that is above zero.
double EditorSession::KeepDraftInStep(double now) {
    // While an earlier session's draft is still pending nothing is written, since a new draft
    // would replace it.
    if (recovery) return 0;
    if (!IsModified() || quitWithoutSaving) {
        EndDraft();
        return 0;
    }
    const std::string& text = history.CurrentText();
    // A text already tried is left alone even if its write failed, so a failing disk does not
    // repeat the same error on each call.
    if (text == _draftTried) return 0;
    if (text != _changed) {
        _changed = text;
        _changedAt = now;
    }
    const double wait = kDraftDelay - (now - _changedAt);
    if (wait > 0) return wait;
    KeepDraftNow();
    return 0;
}

bool EditorSession::KeepDraftNow() {
    if (recovery) return true;
    if (!IsModified() || quitWithoutSaving) {
        EndDraft();
        return true;
    }
    const std::string& text = history.CurrentText();
    if (text == _draftTried) return _draftTriedOk;
    _draftTried = text;
    const std::string problem = RecoveryDraft::Keep(_file, text);
    _draftTriedOk = problem.empty();
    if (_draftTriedOk)
        _draftWritten = true;
    else
        std::fprintf(stderr, "zorvik: the changes to %s not saved yet cannot be kept aside: %s\n",
                     _file.string().c_str(), problem.c_str());
    return _draftTriedOk;
}

void EditorSession::KeepUnsavedChanges() {
    if (recovery && IsModified()) {
        std::fprintf(stderr,
                     "zorvik: the changes to %s were not saved, and are not kept: %s still holds "
                     "those of an earlier session\n",
                     _file.string().c_str(), recovery->file.string().c_str());
        return;
    }
    if (!IsModified() || quitWithoutSaving || !KeepDraftNow()) return;
    std::fprintf(stderr,
                 "zorvik: the editor was stopped before the changes to %s were saved; they are "
                 "kept in %s and offered back when the editor opens the stage again\n",
                 _file.string().c_str(), RecoveryDraft::PathFor(_file).string().c_str());
}

void EditorSession::EndDraft() {
    // Only a draft this session wrote or took over is deleted.
    if (recovery || !(_draftWritten || recovered)) return;
    RecoveryDraft::Forget(_file);
    _draftWritten = false;
    // Cleared so that the same text, if it comes back after a save, is written again.
    _draftTried.clear();
    _draftTriedOk = true;
}

void EditorSession::Say(const std::string& line, bool alsoToLog) {
    if (alsoToLog) Log::Info("editor: ", line);
    _pane.push_back(line);
    if (_pane.size() > kPaneLines) _pane.erase(_pane.begin());
}

void EditorSession::Judge(const std::array<int, 9>& colorCounts) {
    _colorCounts = colorCounts;
    _problem = StageProblem::Find(*Stage());
    // The old verdict is dropped at once, since it belongs to the stage as it was before.
    _verdict.reset();
    // A stage the game would refuse is not the game's stage: there is nothing to judge yet.
    if (_problem.IsEmpty())
        _verdicts.Request(Stage());
    else
        _verdicts.Forget();
}

bool EditorSession::CollectVerdict() {
    std::optional<StageVerdict> verdict = _verdicts.TakeLatest();
    if (!verdict) return false;
    _verdict = std::move(verdict);
    return true;
}

std::string EditorSession::UnevenColours() const {
    std::vector<std::string> uneven;
    for (int c = 0; c < GridHelper::kColorCount; ++c)
        if (const int n = _colorCounts[std::size_t(c)]; n % 3 != 0)
            uneven.push_back(std::string(GridHelper::TileColorName(TileColor(c))) + " " +
                             std::to_string(n));
    std::string text;
    // Three uneven colours A, B and C with counts 4, 5 and 7 are joined as A 4, B 5 and C 7.
    for (std::size_t i = 0; i < uneven.size(); ++i)
        text += (i == 0 ? "" : i + 1 == uneven.size() ? " and " : ", ") + uneven[i];
    if (uneven.empty()) return text;
    return text + (uneven.size() == 1 ? " is not a multiple of 3" : " are not multiples of 3");
}

void EditorSession::WaitForVerdict() {
    // With a problem, Judge requested nothing, so there is no verdict to wait for.
    if (!_problem.IsEmpty()) return;
    _verdicts.WaitUntilDone();
    CollectVerdict();
}

}  // namespace zorvik
