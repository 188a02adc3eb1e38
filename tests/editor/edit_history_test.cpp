// Undo and redo over stage states: only real changes are steps, undone steps give way to a new
// change, and the oldest steps go once the history is full.

#include <gtest/gtest.h>

#include "app/editor/edit_history.h"

namespace zorvik {
namespace {

// The width serves as the state's label, so a test can tell by one number which stage it got back.
GridLevelDataPtr StageOfWidth(int width) {
    auto stage = std::make_shared<GridLevelData>();
    stage->resolution = {width, 1, 1};
    return stage;
}

// Null maps to -1, a width no test here records, so an unexpected null fails the comparison
// instead of crashing.
int Width(const GridLevelDataPtr& stage) {
    return stage ? stage->resolution.x : -1;
}

TEST(EditHistoryTest, UndoAndRedoWalkTheRecordedStates) {
    EditHistory history;
    history.Reset(StageOfWidth(1));
    EXPECT_FALSE(history.CanUndo());
    // A separate object with equal content, so the comparison has to look at the stage and not at
    // the pointer.
    EXPECT_FALSE(history.Record(StageOfWidth(1))) << "the same stage again is no step";
    EXPECT_TRUE(history.Record(StageOfWidth(2)));
    EXPECT_TRUE(history.Record(StageOfWidth(3)));
    EXPECT_EQ(Width(history.Undo()), 2);
    EXPECT_EQ(Width(history.Undo()), 1);
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(Width(history.Current()), 1);
    EXPECT_EQ(Width(history.Redo()), 2);
    EXPECT_EQ(Width(history.Redo()), 3);
    EXPECT_EQ(history.Redo(), nullptr);
}

TEST(EditHistoryTest, AChangeAfterUndoDropsWhatWasUndone) {
    EditHistory history;
    history.Reset(StageOfWidth(1));
    history.Record(StageOfWidth(2));
    history.Record(StageOfWidth(3));
    history.Undo();
    history.Undo();
    EXPECT_TRUE(history.Record(StageOfWidth(4)));
    EXPECT_FALSE(history.CanRedo());
    // Stage 4 now follows 1 directly; 2 and 3 are no longer on the way back.
    EXPECT_EQ(Width(history.Undo()), 1);
}

TEST(EditHistoryTest, TheOldestStatesGoWhenTheHistoryIsFull) {
    EditHistory history;
    history.Reset(StageOfWidth(0));
    // Ten steps beyond the limit, plus the initial state, push eleven states out. Were the limit
    // 5, `steps` would be 15 and states 11 to 15 would remain: four undos, the last giving 11.
    const int steps = int(EditHistory::kMaxStates) + 10;
    for (int i = 1; i <= steps; ++i) history.Record(StageOfWidth(i));
    int undone = 0;
    GridLevelDataPtr last;
    while (GridLevelDataPtr stage = history.Undo()) {
        last = stage;
        ++undone;
    }
    EXPECT_EQ(undone, int(EditHistory::kMaxStates) - 1);
    EXPECT_EQ(Width(last), steps - int(EditHistory::kMaxStates) + 1);
}

}  // namespace
}  // namespace zorvik
