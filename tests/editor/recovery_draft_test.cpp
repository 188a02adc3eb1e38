// The changes a stopped editor could not save: kept beside the stage and never in it, read back
// as the editor holds stages (also one the game would not load yet), taken back as one step of
// undo, and ended by a save or a discard; a draft that cannot be read is told, not offered.

#include "app/editor/recovery_draft.h"

#include <filesystem>
#include <fstream>

#include "game/puzzle/stage_file.h"
#include "tests/editor/editor_fixture.h"

namespace zorvik::test {
namespace {

namespace fs = std::filesystem;
using Action = GridController::Action;

class RecoveryDraftTest : public EditorTest {
protected:
    fs::path Stage() const { return folder / "stage.json"; }
    void WriteFile(const fs::path& file, const std::string& text) const {
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(RecoveryDraftTest, AStageTheGameWouldNotLoadYetComesBackAsItWas) {
    // A spawner whose blocks would land out of the box, and nothing to tap: the game's reader
    // refuses it, but it is what the designer was making.
    auto stage = std::make_shared<GridLevelData>();
    stage->resolution = {4, 2, 4};
    auto spawner = Domino(TileColor::Green, {1, 0, 0}, {0, 0, 0});
    spawner->type = BlockType::Spawner;
    spawner->spawnPos1 = {1, 0, -1};
    spawner->spawnPos2 = {0, 0, -1};
    stage->gridBlocks = {spawner};
    const std::string text = StageFile::Write(*stage);
    ASSERT_FALSE(StageFile::Parse(text, "stage.json").Ok());

    WriteFile(Stage(), "the file as saved");
    ASSERT_EQ(RecoveryDraft::Keep(Stage(), text), "");
    EXPECT_EQ(RecoveryDraft::PathFor(Stage()), folder / "stage.json.unsaved");
    EXPECT_EQ(ReadText(Stage()), "the file as saved") << "the stage's own file is not touched";

    const std::optional<RecoveryDraft::Found> found = RecoveryDraft::Look(Stage());
    ASSERT_TRUE(found);
    ASSERT_TRUE(found->stage) << found->problem;
    EXPECT_EQ(StageFile::Write(*found->stage), text);
    EXPECT_EQ(found->stage->name, "stage");
    EXPECT_FALSE(found->fileSavedSince);

    // The stage saved after the draft was kept: the offer says so.
    fs::last_write_time(Stage(), fs::last_write_time(found->file) + std::chrono::seconds(5));
    EXPECT_TRUE(RecoveryDraft::Look(Stage())->fileSavedSince);

    RecoveryDraft::Forget(Stage());
    EXPECT_FALSE(RecoveryDraft::Look(Stage()));
    EXPECT_TRUE(fs::exists(Stage()));
}

TEST_F(RecoveryDraftTest, ADraftThatCannotBeReadIsToldAndLeftAlone) {
    const struct {
        const char* name;
        std::string text;
        std::string said;
    } cases[] = {
        {"cut short", "{\"resolution\": [4, 2, ", "stage.json.unsaved: "},
        {"not a layout", "{\"resolution\": [4, 2, 4], \"gridBlocks\": [{\"type\": \"Boat\"}]}",
         "stage.json.unsaved: gridBlocks[0].type: unknown block type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(RecoveryDraft::PathFor(Stage()), c.text);
        const std::optional<RecoveryDraft::Found> found = RecoveryDraft::Look(Stage());
        ASSERT_TRUE(found);
        EXPECT_FALSE(found->stage);
        EXPECT_NE(found->problem.find(c.said), std::string::npos) << found->problem;
        EXPECT_EQ(ReadText(RecoveryDraft::PathFor(Stage())), c.text);
    }
}

TEST_F(RecoveryDraftTest, RecoveredChangesAreOneStepOfUndoAndASaveEndsTheDraft) {
    const auto saved = Rainbow(3);
    const std::string savedText = StageFile::Write(*saved);
    WriteFile(Stage(), savedText);
    auto edited = std::make_shared<GridLevelData>(*Rainbow(6));
    ASSERT_EQ(RecoveryDraft::Keep(Stage(), StageFile::Write(*edited)), "");

    Open(saved, savedText);
    session->recovery = RecoveryDraft::Look(Stage());
    ASSERT_TRUE(session->recovery && session->recovery->stage);
    Editor().Recover();
    EXPECT_FALSE(session->recovery) << "answered";
    EXPECT_EQ(Grid().gridBlocks.size(), 6u);
    EXPECT_EQ(Models(), 6);
    EXPECT_TRUE(session->IsModified());
    EXPECT_EQ(ReadText(Stage()), savedText) << "the file changes only on a save";
    EXPECT_TRUE(fs::exists(RecoveryDraft::PathFor(Stage()))) << "kept until the changes are safe";

    ASSERT_TRUE(Editor().Undo());
    EXPECT_EQ(Grid().gridBlocks.size(), 3u);
    EXPECT_FALSE(session->IsModified());
    ASSERT_TRUE(Editor().Redo());

    ASSERT_TRUE(Editor().SaveDraft());
    EXPECT_EQ(StageFile::Load(Stage()).data->gridBlocks.size(), 6u);
    EXPECT_FALSE(fs::exists(RecoveryDraft::PathFor(Stage())));
}

TEST_F(RecoveryDraftTest, DiscardedChangesAreGoneAndTheStageIsAsSaved) {
    const std::string savedText = StageFile::Write(*Rainbow(3));
    WriteFile(Stage(), savedText);
    ASSERT_EQ(RecoveryDraft::Keep(Stage(), StageFile::Write(*Rainbow(6))), "");
    Open(Rainbow(3), savedText);
    session->recovery = RecoveryDraft::Look(Stage());
    Editor().DiscardRecovery();
    EXPECT_FALSE(session->recovery);
    EXPECT_FALSE(fs::exists(RecoveryDraft::PathFor(Stage())));
    EXPECT_EQ(Grid().gridBlocks.size(), 3u);
    EXPECT_FALSE(session->IsModified());
    EXPECT_FALSE(session->history.CanUndo());
}

TEST_F(RecoveryDraftTest, TheDraftFollowsTheChangesNotSavedAMomentAfterTheLast) {
    const std::string savedText = StageFile::Write(*Rainbow(3));
    WriteFile(Stage(), savedText);
    Open(Rainbow(3), savedText);
    const fs::path draft = RecoveryDraft::PathFor(Stage());
    const double delay = EditorSession::kDraftDelay;
    EXPECT_EQ(session->KeepDraftInStep(0), 0) << "nothing to keep";
    EXPECT_FALSE(fs::exists(draft));

    Editor().SelectAction(Action::Remove);
    Editor().Click({0, 0, 0});
    EXPECT_DOUBLE_EQ(session->KeepDraftInStep(10), delay);
    EXPECT_DOUBLE_EQ(session->KeepDraftInStep(10 + delay / 2), delay / 2);
    EXPECT_FALSE(fs::exists(draft)) << "written while the designer is still at it";
    EXPECT_EQ(session->KeepDraftInStep(10 + delay), 0);
    const std::string first = session->history.CurrentText();
    EXPECT_EQ(ReadText(draft), first);

    Editor().Click({1, 0, 0});
    EXPECT_GT(session->KeepDraftInStep(20), 0);
    EXPECT_EQ(ReadText(draft), first) << "a newer change waits its moment too";
    session->KeepDraftInStep(20 + delay);
    EXPECT_EQ(ReadText(draft), session->history.CurrentText());
    EXPECT_EQ(ReadText(Stage()), savedText) << "never the stage's own file";

    // Undone back to the file as saved, nothing is left to keep.
    Editor().Undo();
    Editor().Undo();
    session->KeepDraftInStep(30);
    EXPECT_FALSE(fs::exists(draft));

    // A quit signal keeps the latest change at once; a save ends the draft.
    Editor().Redo();
    session->KeepUnsavedChanges();
    EXPECT_EQ(ReadText(draft), session->history.CurrentText());
    ASSERT_TRUE(Editor().SaveDraft());
    EXPECT_FALSE(fs::exists(draft));
}

TEST_F(RecoveryDraftTest, WhileAnEarlierDraftIsOfferedItIsLeftAlone) {
    const std::string savedText = StageFile::Write(*Rainbow(3));
    WriteFile(Stage(), savedText);
    const std::string earlier = StageFile::Write(*Rainbow(6));
    ASSERT_EQ(RecoveryDraft::Keep(Stage(), earlier), "");
    Open(Rainbow(3), savedText);
    session->recovery = RecoveryDraft::Look(Stage());
    // A script edits while the offer stands (no window answers it).
    Editor().SelectAction(Action::Remove);
    Editor().Click({0, 0, 0});
    session->KeepDraftInStep(0);
    session->KeepDraftInStep(100);
    session->KeepUnsavedChanges();
    session->EndDraft();
    EXPECT_EQ(ReadText(RecoveryDraft::PathFor(Stage())), earlier);
}

}  // namespace
}  // namespace zorvik::test
