/*
 * Compares stages by their written text, so two layouts that would be saved alike count as one
 * state. The list is never left empty, which is what lets _at index it without a check.
 */
#include "app/editor/edit_history.h"

#include "game/puzzle/stage_file.h"

namespace zorvik {

void EditHistory::Reset(GridLevelDataPtr stage) {
    _states.clear();
    std::string text = stage ? StageFile::Write(*stage) : std::string();
    _states.push_back({std::move(stage), std::move(text)});
    _at = 0;
}

bool EditHistory::Record(GridLevelDataPtr stage) {
    if (!stage) return false;
    std::string text = StageFile::Write(*stage);
    if (text == _states[_at].text) return false;
    _states.resize(_at + 1);
    _states.push_back({std::move(stage), std::move(text)});
    // At 501 states the oldest goes, so _at ends at 499 again.
    if (_states.size() > kMaxStates) _states.erase(_states.begin());
    _at = _states.size() - 1;
    return true;
}

GridLevelDataPtr EditHistory::Undo() {
    if (!CanUndo()) return nullptr;
    return _states[--_at].stage;
}

GridLevelDataPtr EditHistory::Redo() {
    if (!CanRedo()) return nullptr;
    return _states[++_at].stage;
}

}  // namespace zorvik
