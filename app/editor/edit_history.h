#pragma once
// Undo and redo for the level editor: every state of the stage a change left behind, as layouts of
// their own, and where in that list the editor stands. A change made after some undos drops the
// states that were undone.

#include <cstddef>
#include <string>
#include <vector>

#include "game/puzzle/grid_level_data.h"

namespace zorvik {

class EditHistory {
public:
    // The oldest states go once there are more than this many.
    static constexpr std::size_t kMaxStates = 500;

    // Starts afresh from `stage`, with nothing to undo.
    void Reset(GridLevelDataPtr stage);
    // Records `stage` as the newest state; false (and nothing recorded) when it equals the
    // current one, so a click that changed nothing is no step to undo.
    bool Record(GridLevelDataPtr stage);

    bool CanUndo() const { return _at > 0; }
    bool CanRedo() const { return _at + 1 < _states.size(); }
    // The state to return to, or null when there is none.
    GridLevelDataPtr Undo();
    GridLevelDataPtr Redo();
    const GridLevelDataPtr& Current() const { return _states[_at].stage; }
    // The current state as the stage file would hold it.
    const std::string& CurrentText() const { return _states[_at].text; }

private:
    struct State {
        GridLevelDataPtr stage;
        std::string text;
    };
    std::vector<State> _states{State{}};
    std::size_t _at = 0;
};

}  // namespace zorvik
