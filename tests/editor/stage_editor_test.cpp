// The editor at work on a real scene, headless: every change is one step of undo and redo and
// shows at once in the block models, the verdict and the colour counts follow each change, saving
// keeps the stage's other fields and refuses a stage the game would not load, a stage whose colours
// do not all come in threes is kept only as a draft and on purpose, the layer selector
// hides what lies above, and Play hands the stage to a play-test that comes back.

#include <filesystem>

#include "app/editor/play_test.h"
#include "game/puzzle/stage_save.h"
#include "tests/editor/editor_fixture.h"

namespace zorvik::test {
namespace {

using Action = GridController::Action;

// The tests open a stage, drive the editor by clicks and field changes, and then read the grid,
// the session and the last message. The session outlives the scene: Play and a change of ship end
// the scene, and Reopen builds a new one from what the session kept, history included. Verdicts
// have to be waited for; colour counts and problems are read straight after a change.
class StageEditorTest : public EditorTest {};

// Adds a pair of `color` dominoes at x 5 and 6 along z, the second the connector.
void AddPair(GridLevelData& stage, TileColor color) {
    auto a = Domino(color, {5, 0, 0}, {5, 0, 1});
    auto b = Domino(color, {6, 0, 0}, {6, 0, 1});
    // Both halves carry the flag and the first cell of their partner, so the pair can be followed
    // from either side, while one of them alone is the connector. A change to one half has to keep
    // the other in step.
    a->isConnected = b->isConnected = true;
    b->isConnector = true;
    a->connectedBlockPos = {6, 0, 0};
    b->connectedBlockPos = {5, 0, 0};
    stage.gridBlocks.push_back(a);
    stage.gridBlocks.push_back(b);
}

TEST_F(StageEditorTest, EveryChangeIsOneStepOfUndoAndRedo) {
    Open(Rainbow(3));
    // states[i] is the text of the stage after i steps, with the stage as opened at index 0. The
    // undo and redo loops below rely on that numbering.
    std::vector<std::string> states{session->history.CurrentText()};
    StageEditor& editor = Editor();

    editor.SelectAction(Action::Add);
    editor.SetTileColor(TileColor::Pink);
    editor.Click({5, 0, 0});
    EXPECT_FALSE(session->history.CanUndo()) << "half a block is no step";
    editor.Click({5, 0, 1});
    states.push_back(session->history.CurrentText());
    EXPECT_EQ(Models(), 4);

    editor.SelectAction(Action::Edit);
    // Clicking either cell selects the whole block. The selection is no step of its own: three
    // undos later the history is at its start.
    editor.Click({5, 0, 1});
    // With a block selected, setting the colour recolours it and makes a step. The Pink set
    // earlier, with nothing selected, just chose the colour of the next block.
    editor.SetTileColor(TileColor::Orange);
    states.push_back(session->history.CurrentText());
    EXPECT_EQ(Grid().GetBlockAtPosition({5, 0, 0})->tileColor, TileColor::Orange);
    EXPECT_TRUE(Grid().GetBlockAtPosition({5, 0, 0})->gameBlock);

    editor.SelectAction(Action::Remove);
    editor.Click({0, 0, 1});
    editor.Click({0, 0, 1});  // empty now: no step
    states.push_back(session->history.CurrentText());
    EXPECT_EQ(Models(), 3);
    EXPECT_NE(states[1], states[0]);
    EXPECT_NE(states[2], states[1]);
    EXPECT_NE(states[3], states[2]);

    // Three steps were made, so i goes 2, 1, 0 and the undo after that has nothing left to take
    // back.
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(editor.Undo());
        EXPECT_EQ(session->history.CurrentText(), states[std::size_t(i)]);
        EXPECT_EQ(int(Grid().gridBlocks.size()), Models()) << "the models follow the grid";
    }
    EXPECT_FALSE(editor.Undo());
    EXPECT_FALSE(Grid().IsPositionFilled({5, 0, 0}));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(editor.Redo());
        EXPECT_EQ(session->history.CurrentText(), states[std::size_t(i)]);
    }
    EXPECT_FALSE(Grid().IsPositionFilled({0, 0, 0}));
    EXPECT_EQ(Grid().GetBlockAtPosition({5, 0, 0})->tileColor, TileColor::Orange);
}

TEST_F(StageEditorTest, TheBlockBeingEditedStaysSelectedThroughUndo) {
    Open(Rainbow(3));
    StageEditor& editor = Editor();
    editor.SelectAction(Action::Edit);
    editor.Click({1, 0, 0});
    // Two separate steps: the undo below takes back the colour alone, so the block is Red again
    // but still boxed.
    editor.SetBoxed(true);
    editor.SetTileColor(TileColor::Yellow);
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(Grid().editActionSelectedBlock);
    // Undo puts new block objects on the grid, so the selection has to be found again. Asking by
    // the block's other cell shows that it is the block on the grid and not a leftover of the old
    // one.
    EXPECT_EQ(Grid().editActionSelectedBlock, Grid().GetBlockAtPosition({1, 0, 1}));
    EXPECT_EQ(Grid().tileColor, TileColor::Red) << "the field shows the colour put back";
    EXPECT_TRUE(Grid().boxed);
    // The field now edits the block that is on the grid, not the one undo replaced.
    editor.SetTileColor(TileColor::Blue);
    EXPECT_EQ(Grid().GetBlockAtPosition({1, 0, 0})->tileColor, TileColor::Blue);
}

TEST_F(StageEditorTest, TheVerdictAndCountsFollowEachChange) {
    Open(Rainbow(6));
    // The verdict is not ready as soon as the stage changes, so each check of it waits first.
    session->WaitForVerdict();
    ASSERT_TRUE(session->Verdict());
    EXPECT_EQ(session->Verdict()->kind, StageVerdict::Kind::Winnable);
    // Six blocks of different colours leave one dock slot free at the tightest moment. The Gray
    // block added next is a seventh colour and takes that slot, which turns the verdict to
    // NotWinnable.
    EXPECT_EQ(session->Verdict()->leastFree, 1);

    StageEditor& editor = Editor();
    editor.SelectAction(Action::Add);
    editor.SetTileColor(TileColor::Gray);
    editor.Click({7, 0, 0});
    editor.Click({7, 0, 1});
    // Gray has index 7 in the counts, and they are up to date before the new verdict is.
    EXPECT_EQ(session->ColorCounts()[7], 1);
    session->WaitForVerdict();
    EXPECT_EQ(session->Verdict()->kind, StageVerdict::Kind::NotWinnable);

    editor.Undo();
    EXPECT_EQ(session->ColorCounts()[7], 0);
    session->WaitForVerdict();
    EXPECT_EQ(session->Verdict()->kind, StageVerdict::Kind::Winnable);

    editor.SelectAction(Action::Remove);
    // One click per block is enough, since removing one cell removes the block with both its
    // cells.
    for (int x = 0; x < 6; ++x) editor.Click({x, 0, 0});
    EXPECT_EQ(session->Problem(),
              "there is no block to tap; add a Playable block, or a spawner with colours to "
              "spawn");
    session->WaitForVerdict();
    EXPECT_FALSE(session->Verdict()) << "a stage the game would refuse is not judged";
}

TEST_F(StageEditorTest, SavingKeepsTheFilesOtherFieldsAndRefusesABrokenStage) {
    auto stage = Rainbow(3);
    // Fields that no click in this test touches, set away from their defaults where a default
    // would hide their loss. They have to come back from the saved file unchanged.
    stage->shipType = GridLevelData::ShipType::Small;
    stage->showTapTutorial = true;
    stage->tutorialText = "Tap the red one";
    const std::string original = StageFile::Write(*stage);
    Open(stage, original);
    { std::ofstream(folder / "stage.json") << original; }
    // The text given to Open is what the session takes as saved, so a stage that writes to the
    // same text is not modified.
    EXPECT_FALSE(session->IsModified());
    EXPECT_EQ(session->WindowTitle(), "Zorvik level editor: stage.json");
    StageEditor& editor = Editor();
    editor.SelectAction(Action::Edit);
    editor.Click({0, 0, 0});
    editor.SetTileColor(TileColor::Purple);
    EXPECT_TRUE(session->IsModified());
    EXPECT_EQ(session->WindowTitle(), "Zorvik level editor: stage.json (changed)");
    ASSERT_TRUE(editor.SaveDraft());  // one block of each colour
    EXPECT_FALSE(session->IsModified());
    EXPECT_EQ(session->WindowTitle(), "Zorvik level editor: stage.json");
    const StageFile::Result read = StageFile::Load(folder / "stage.json");
    ASSERT_TRUE(read.Ok()) << read.problems.Summary();
    EXPECT_EQ(read.data->shipType, GridLevelData::ShipType::Small);
    EXPECT_EQ(read.data->tutorialText, "Tap the red one");
    EXPECT_TRUE(read.data->showTapTutorial);
    EXPECT_EQ(read.data->gridBlocks[0]->tileColor, TileColor::Purple);
    const std::string saved = ReadText(folder / "stage.json");
    // Reading the file and writing it again gives the same text, so opening a saved stage does not
    // by itself make it look changed.
    EXPECT_EQ(saved, StageFile::Write(*read.data));

    // A spawner whose spawn cells lie on the blue block: the game would refuse the stage.
    editor.SelectAction(Action::Add);
    // The spawner goes in first, at (3, 1, 1) and (2, 1, 1), while the cells it spawns into at z 0
    // are still empty. The Playable block then takes both of them, still in the Purple chosen
    // above.
    editor.SetBlockType(BlockType::Spawner);
    editor.Click({3, 1, 1});
    editor.Click({2, 1, 1});
    editor.SetBlockType(BlockType::Playable);
    editor.Click({2, 1, 0});
    editor.Click({3, 1, 0});
    // Save and SaveDraft must refuse with the same words. A draft excuses uneven colours, not a
    // stage that could not be opened again.
    for (const bool draft : {false, true}) {
        EXPECT_FALSE(draft ? editor.SaveDraft() : editor.Save());
        EXPECT_EQ(LastSaid(),
                  "Not saved: the spawner at (3, 1, 1) puts its blocks at (3, 1, 0) and "
                  "(2, 1, 0), but (3, 1, 0) is taken by the Purple block at (2, 1, 0); the two "
                  "cells beside a spawner stay free for what it spawns. Not even a draft is "
                  "saved: the game and the editor could not open the file again.")
            << "the fault the game refuses comes first; a draft does not get round it";
    }
    EXPECT_EQ(ReadText(folder / "stage.json"), saved);
    EXPECT_TRUE(session->IsModified());
    // A refused Play leaves the scene running: no quit is requested, so the designer stays in the
    // editor.
    EXPECT_FALSE(editor.Play()) << "nor can it be played";
    EXPECT_FALSE(scene->IsQuitRequested());
    EXPECT_EQ(LastSaid().rfind("Cannot play the stage yet: the spawner at (3, 1, 1) puts", 0), 0u)
        << LastSaid();
}

TEST_F(StageEditorTest, ClosingTheWindowAgainWhileItAsksLosesNothing) {
    Open(Rainbow(3));
    EXPECT_TRUE(session->MayCloseWindow()) << "nothing to lose";
    Editor().SelectAction(Action::Remove);
    Editor().Click({0, 0, 0});
    // The question is already open from the second close on. Closing again must not pass for an
    // answer to it, so the window stays until quitWithoutSaving is set.
    for (int close = 1; close <= 3; ++close) {
        EXPECT_FALSE(session->MayCloseWindow()) << "close " << close;
        EXPECT_TRUE(session->askBeforeQuit);
    }
    session->quitWithoutSaving = true;  // the designer let the changes go
    EXPECT_TRUE(session->MayCloseWindow());
}

TEST_F(StageEditorTest, AClickThatChangesNothingSaysWhy) {
    // Rainbow(3): Green (0, 0, 0)-(0, 0, 1), Red (1, 0, 0)-(1, 0, 1), Blue (2, 0, 0)-(2, 0, 1);
    // a static block at (4, 0, 0) and a Green pair at (5, 0, 0) and (6, 0, 0).
    auto stage = Rainbow(3);
    auto wall = std::make_shared<GridBlock>();
    wall->type = BlockType::Static;
    wall->tileColor = TileColor::Gray;
    // The tile points back at its block with a raw pointer, which does not keep the block alive;
    // the shared pointer pushed into the stage does.
    wall->tiles = {{wall.get(), {4, 0, 0}}};
    stage->gridBlocks.push_back(wall);
    AddPair(*stage, TileColor::Green);
    const struct {
        const char* name;
        Action action;
        BlockType kind;
        std::vector<Int3> clicks;
        std::string said;
    } cases[] = {
        {"a block over another",
         Action::Add,
         BlockType::Playable,
         {{3, 0, 0}, {2, 0, 0}},
         "Not added: (2, 0, 0) is taken by the Blue block at (2, 0, 0)."},
        {"a static block on a block",
         Action::Add,
         BlockType::Static,
         {{1, 0, 1}},
         "Not added: (1, 0, 1) is taken by the Red block at (1, 0, 0)."},
        {"a pair with a static block",
         Action::Connect,
         BlockType::Playable,
         {{0, 0, 0}, {4, 0, 0}},
         "Only Playable blocks leave the box in pairs: the static block at (4, 0, 0) cannot be "
         "connected."},
        {"a pair with a block already paired",
         Action::Connect,
         BlockType::Playable,
         {{5, 0, 1}},
         "The Green block at (5, 0, 0) is connected already: disconnect it first."},
        {"a pair of one block",
         Action::Connect,
         BlockType::Playable,
         {{1, 0, 0}, {1, 0, 1}},
         "A block cannot be connected with itself: click another block."},
        {"parting a block that is not paired",
         Action::Disconnect,
         BlockType::Playable,
         {{2, 0, 1}},
         "The Blue block at (2, 0, 0) is not connected."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened again for every row, so that a step found in the history could come from this
        // row's clicks alone.
        Open(stage);
        Editor().SelectAction(c.action);
        Editor().SetBlockType(c.kind);
        // The last click of a row is the one refused. Messages name a block by its first cell, not
        // by the cell clicked: a click on (1, 0, 1) is answered with the Red block at (1, 0, 0).
        for (const Int3 cell : c.clicks) Editor().Click(cell);
        EXPECT_EQ(LastSaid(), c.said);
        EXPECT_FALSE(session->history.CanUndo()) << "the stage did not change";
    }

    // The pairing refused goes on from the block chosen first.
    Open(stage);
    Editor().SelectAction(Action::Connect);
    Editor().Click({0, 0, 0});
    // The static block is refused but the Green block stays chosen, so the next click pairs Green
    // with Red. Two blocks of a pair need not share a colour.
    Editor().Click({4, 0, 0});
    Editor().Click({1, 0, 0});
    EXPECT_TRUE(Grid().GetBlockAtPosition({0, 0, 0})->isConnected);
    EXPECT_TRUE(session->Problem().empty()) << session->Problem();
}

TEST_F(StageEditorTest, RemovingHalfAPairLeavesThePartnerOnItsOwnAndTheStagePlayable) {
    auto stage = Rainbow(2);
    AddPair(*stage, TileColor::Blue);
    Open(stage);
    Editor().SelectAction(Action::Remove);
    // This half is the connector, clicked by its second cell. Its partner has to lose its
    // connection in the same step, or it would go on pointing at an empty cell.
    Editor().Click({6, 0, 1});
    EXPECT_EQ(LastSaid(),
              "Removed the Blue block at (6, 0, 0); the Blue block at (5, 0, 0), its partner, now "
              "leaves on its own.");
    EXPECT_FALSE(Grid().GetBlockAtPosition({5, 0, 0})->isConnected);
    EXPECT_TRUE(session->Problem().empty()) << session->Problem();
    ASSERT_TRUE(Editor().Undo()) << "one step";
    EXPECT_TRUE(Grid().GetBlockAtPosition({5, 0, 0})->isConnected);
    EXPECT_TRUE(Grid().GetBlockAtPosition({6, 0, 0}));
    EXPECT_FALSE(session->history.CanUndo());
}

TEST_F(StageEditorTest, AnUprightBlockIsAddedWithAWordThatItCanNeverLeave) {
    Open(Rainbow(1));
    Editor().SelectAction(Action::Add);
    Editor().Click({3, 0, 0});
    // The second cell lies above the first, which makes the block upright. That earns a warning
    // and not a refusal: the block is on the grid afterwards.
    Editor().Click({3, 1, 0});
    EXPECT_EQ(LastSaid(), "The block stands upright: it can never leave the box.");
    EXPECT_TRUE(Grid().GetBlockAtPosition({3, 1, 0}));
}

TEST_F(StageEditorTest, ColoursOffThreesAreNamedWithTheirCounts) {
    const struct {
        // Indexed by colour, with the entries left out being zero. Zero is a multiple of 3, so a
        // colour the stage does not use is never named: {1, 3, 0, 5} names Green and Yellow but
        // neither Red nor Blue.
        std::array<int, 9> counts;
        std::string said;
    } cases[] = {
        {{}, ""},
        {{3, 6, 0, 9}, ""},
        {{4}, "Green 4 is not a multiple of 3"},
        {{1, 3, 0, 5}, "Green 1 and Yellow 5 are not multiples of 3"},
        {{0, 2, 1, 0, 0, 0, 0, 0, 7}, "Red 2, Blue 1 and DarkGray 7 are not multiples of 3"},
    };
    Open(Rainbow(3));
    for (const auto& c : cases) {
        // The counts are handed in directly, so the wording can be tested without building a stage
        // for each row. The stage opened above just provides the session.
        session->Judge(c.counts);
        EXPECT_EQ(session->UnevenColours(), c.said);
        EXPECT_EQ(session->IsDraft(), !c.said.empty());
    }
}

TEST_F(StageEditorTest, AStageWithColoursOffThreesIsSavedOnlyAsADraftOnPurpose) {
    // The saved text differs from what this stage writes, so the session counts as modified from
    // the start. No file is there yet, which lets the checks below show that a refused save writes
    // none.
    Open(Rainbow(3), "an older version", "draft.json");
    const std::filesystem::path file = folder / "draft.json";
    StageEditor& editor = Editor();
    EXPECT_FALSE(editor.Save());
    EXPECT_EQ(LastSaid(),
              "Not saved: Green 1, Red 1 and Blue 1 are not multiples of 3, and zorvik-levels "
              "check refuses a stage until every colour comes in threes. Save it as a draft to "
              "keep it as it is.");
    // RequestSave raises the question and writes nothing; the draft is kept by the separate call
    // to SaveDraft.
    editor.RequestSave();
    EXPECT_TRUE(session->askSaveDraft) << "the panel asks before it keeps a draft";
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(session->IsModified());

    ASSERT_TRUE(editor.SaveDraft());
    EXPECT_EQ(LastSaid(), "Saved a draft to " + file.string() +
                              ": Green 1, Red 1 and Blue 1 are not multiples of 3, so "
                              "zorvik-levels check refuses the stage until every colour comes "
                              "in threes.");
    EXPECT_FALSE(session->IsModified());
    const StageFile::Result read = StageFile::Load(file);
    ASSERT_TRUE(read.Ok()) << "a draft is a stage the game reads: " << read.problems.Summary();
    EXPECT_EQ(read.data->gridBlocks.size(), 3u);

    // Made whole, the stage saves at once, without a question.
    session->askSaveDraft = false;
    editor.SelectAction(Action::Edit);
    // Red and Blue become Green, which gives Green 3 and no other colour, so the stage stops being
    // a draft.
    for (const int x : {1, 2}) {
        editor.Click({x, 0, 0});
        editor.SetTileColor(TileColor::Green);
    }
    EXPECT_FALSE(session->IsDraft());
    editor.RequestSave();
    EXPECT_FALSE(session->askSaveDraft);
    EXPECT_EQ(LastSaid(), "Saved " + file.string());
    EXPECT_FALSE(session->IsModified());
}

TEST_F(StageEditorTest, ADraftPlaysAndThePaneSaysWhatWillBeLeftOver) {
    Open(Rainbow(2));
    // Uneven colours do not stop a play-test as they stop a plain save; they add a warning to what
    // is said.
    ASSERT_TRUE(Editor().Play());
    EXPECT_EQ(LastSaid(),
              "Play-test of a draft: Green 1 and Red 1 are not multiples of 3, so blocks will "
              "stay behind in the dock.");
}

TEST_F(StageEditorTest, ANewStageIsWrittenOnItsFirstSave) {
    auto stage = std::make_shared<GridLevelData>();
    stage->resolution = {3, 1, 3};
    // An empty saved text stands for a stage without a file. It still does not count as modified
    // until something is changed.
    Open(stage, "", "new.json");
    EXPECT_FALSE(std::filesystem::exists(folder / "new.json"));
    EXPECT_FALSE(session->IsModified()) << "closing a new stage as it opened loses nothing";
    EXPECT_FALSE(Editor().Save()) << "an empty stage has nothing to take";
    EXPECT_FALSE(std::filesystem::exists(folder / "new.json"));
    Editor().SelectAction(Action::Add);
    // Three blocks along x, one for each z. The colour is not touched between them, so they come
    // out alike and make the three that a plain save asks for.
    for (int z = 0; z < 3; ++z) {
        Editor().Click({0, 0, z});
        Editor().Click({1, 0, z});
    }
    EXPECT_TRUE(session->IsModified());
    ASSERT_TRUE(Editor().Save());
    const StageFile::Result read = StageFile::Load(folder / "new.json");
    ASSERT_TRUE(read.Ok()) << read.problems.Summary();
    EXPECT_EQ(read.data->gridBlocks.size(), 3u);
    EXPECT_EQ(read.data->shipType, GridLevelData::ShipType::Big);
}

TEST_F(StageEditorTest, TheLayerSelectorHidesWhatLiesAbove) {
    // The box is three layers high, 0 to 2, and the two blocks added below reach into layers 1 and
    // 2.
    auto stage = Rainbow(2, 3);
    stage->gridBlocks.push_back(Domino(TileColor::Blue, {0, 1, 0}, {0, 1, 1}));
    stage->gridBlocks.push_back(Domino(TileColor::Red, {1, 1, 0}, {1, 2, 0}));  // upright
    Open(stage);
    // A hidden block stays on the grid and has its model switched off, so it can still be looked
    // up by any of its cells.
    const auto shown = [&](Int3 cell) {
        return Grid().GetBlockAtPosition(cell)->gameBlock->gameObject.IsActiveSelf();
    };
    Editor().SetLayer(0);
    EXPECT_TRUE(shown({0, 0, 0}));
    EXPECT_FALSE(shown({0, 1, 0}));
    EXPECT_FALSE(shown({1, 1, 0}));
    // The upright block covers layers 1 and 2. With layer 1 chosen it is hidden whole, its lower
    // half included.
    Editor().SetLayer(1);
    EXPECT_TRUE(shown({0, 1, 0}));
    EXPECT_FALSE(shown({1, 2, 0})) << "a block reaching above the layer is hidden too";
    session->hideAboveLayer = false;
    // The layer is set again, unchanged, after hideAboveLayer is switched off, so that the models
    // are shown by the new setting.
    Editor().SetLayer(1);
    EXPECT_TRUE(shown({1, 2, 0}));
    // 7 is brought down to 2, the top layer of this box.
    Editor().SetLayer(7);
    EXPECT_EQ(session->layer, 2) << "no layer above the box";
}

TEST_F(StageEditorTest, PlayHandsTheStageToAPlayTestThatComesBack) {
    Open(Rainbow(6));
    Editor().SelectAction(Action::Edit);
    // Leaves a block selected before playing, so that the end of the test can tell whether the
    // selection survived.
    Editor().Click({2, 0, 0});
    ASSERT_TRUE(Editor().Play());
    EXPECT_TRUE(scene->IsQuitRequested());
    EXPECT_EQ(session->next, EditorSession::Next::Play);
    // `built` refers to things inside the scene, so it is emptied before the scene goes. The
    // session stays and carries the stage over to the play-test.
    built = {};
    scene.reset();

    {
        // The play-test's scene lives in a block of its own and is gone before Reopen builds the
        // editor again.
        Scene play;
        PlayTest::Build(play, *session, true);
        play.Start();
        // No input is sent, so the play-test has to play itself to the end. The limit of 3600
        // steps, 60 seconds of game time, turns a game that never ends into a failed check and not
        // a hang.
        for (int frame = 0; frame < 60 * 60 && !play.IsQuitRequested(); ++frame)
            play.Step(1.0f / 60.0f);
        EXPECT_TRUE(play.IsQuitRequested());
    }
    EXPECT_EQ(LastSaid(), "Play-test won.");
    // The play-test itself sets the session back to Edit, which is what brings the designer back
    // to the editor.
    EXPECT_EQ(session->next, EditorSession::Next::Edit);

    Reopen();
    EXPECT_EQ(Grid().action, Action::Edit) << "the editor is as the designer left it";
    EXPECT_EQ(Grid().editActionSelectedBlock, Grid().GetBlockAtPosition({2, 0, 1}));
    EXPECT_EQ(int(Grid().gridBlocks.size()), 6) << "playing changed nothing of the stage";
}

TEST_F(StageEditorTest, AnotherShipBuildsTheSceneAgainAndIsOneStepOfUndo) {
    Open(Rainbow(3));
    Editor().SetShipType(GridLevelData::ShipType::Small);
    // The ship is part of the built scene, so changing it cannot be shown in place: the scene
    // quits with Edit as what comes next, and Reopen builds it with the new ship.
    EXPECT_TRUE(scene->IsQuitRequested());
    EXPECT_EQ(session->next, EditorSession::Next::Edit);
    Reopen();
    EXPECT_EQ(session->Stage()->shipType, GridLevelData::ShipType::Small);
    EXPECT_EQ(int(Grid().gridBlocks.size()), 3);
    // The step was made in the scene that is gone. It can still be undone because the history
    // belongs to the session, and the quit seen below was asked of the new scene by this undo.
    ASSERT_TRUE(Editor().Undo());
    EXPECT_EQ(session->Stage()->shipType, GridLevelData::ShipType::Big);
    EXPECT_TRUE(scene->IsQuitRequested()) << "the old ship comes back the same way";
}

}  // namespace
}  // namespace zorvik::test
