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

bool EditorSession::KeepUnsavedChanges() const {
    if (!IsModified() || quitWithoutSaving) return true;
    const std::string problem = RecoveryDraft::Keep(_file, history.CurrentText());
    if (!problem.empty()) {
        std::fprintf(stderr,
                     "zorvik: the editor was stopped before the changes to %s were saved, and "
                     "they could not be kept: %s\n",
                     _file.string().c_str(), problem.c_str());
        return false;
    }
    std::fprintf(stderr,
                 "zorvik: the editor was stopped before the changes to %s were saved; they are "
                 "kept in %s and offered back when the editor opens the stage again\n",
                 _file.string().c_str(), RecoveryDraft::PathFor(_file).string().c_str());
    return true;
}

void EditorSession::Say(const std::string& line, bool alsoToLog) {
    if (alsoToLog) Log::Info("editor: ", line);
    _pane.push_back(line);
    if (_pane.size() > kPaneLines) _pane.erase(_pane.begin());
}

void EditorSession::Judge(const std::array<int, 9>& colorCounts) {
    _colorCounts = colorCounts;
    _problem = StageProblem::Find(*Stage());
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
    for (std::size_t i = 0; i < uneven.size(); ++i)
        text += (i == 0 ? "" : i + 1 == uneven.size() ? " and " : ", ") + uneven[i];
    if (uneven.empty()) return text;
    return text + (uneven.size() == 1 ? " is not a multiple of 3" : " are not multiples of 3");
}

void EditorSession::WaitForVerdict() {
    if (!_problem.IsEmpty()) return;
    _verdicts.WaitUntilDone();
    CollectVerdict();
}

}  // namespace zorvik
