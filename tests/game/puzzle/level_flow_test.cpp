// Levels, stages and ships: numbering past the last layout, stage by stage to the win, and the
// ships sailing in and out.

#include <climits>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/level_solver.h"
#include "game/puzzle/level_text_setter.h"
#include "game/puzzle/levels_beyond_list.h"
#include "game/puzzle/stage_file.h"
#include "game/puzzle/stage_generator.h"
#include "game/ui/level_number_label.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

GridLevelDataPtr OneBlock(TileColor color,
                          GridLevelData::ShipType ship = GridLevelData::ShipType::Big) {
    return Stage({2, 1, 2}, ship).Playable(color, {0, 0, 0}, {1, 0, 0});
}

class LevelFlowTest : public PlayTest {
protected:
    void Record() {
        EventManager::StageIndexChanged.Subscribe(this, static_cast<const void*>(&stages),
                                                  [this](int i, int n) {
                                                      stages.push_back({i, n});
                                                  });
        EventManager::ShipPlaced.Subscribe(this, static_cast<const void*>(&shipsPlaced),
                                           [this] { ++shipsPlaced; });
    }
    ~LevelFlowTest() override {
        EventManager::StageIndexChanged.UnsubscribeAll(this);
        EventManager::ShipPlaced.UnsubscribeAll(this);
    }
    std::vector<std::pair<int, int>> stages;
    int shipsPlaced = 0;
};

TEST_F(LevelFlowTest, SavedLevelsBeyondTheListStartTheLayoutsAgain) {
    Scene::HookBatch batch(scene);
    GridLevelController& levels =
        scene.CreateGameObject("Levels").AddComponent<GridLevelController>();
    levels.levels.assign(40, {{OneBlock(Red)}});
    struct Case {
        int saved, index;
    };
    // An edited save may hold the ends of the int range: (2^31 - 2) % 40 = 6, (-2^31 - 1) % 40 =
    // -9.
    for (const Case& c : {Case{1, 0}, Case{40, 39}, Case{41, 0}, Case{80, 39}, Case{0, 39},
                          Case{INT_MAX, 6}, Case{INT_MIN, 31}}) {
        LevelSaveData::SetLevel(c.saved);
        levels.ReadSavedLevel();
        EXPECT_EQ(levels.LevelIndex(), c.index) << "saved level " << c.saved;
    }
    LevelSaveData::SetLevel(40);
    levels.ReadSavedLevel();
    levels.IncreaseLevel();
    EXPECT_EQ(levels.LevelIndex(), 0) << "winning the last layout wraps";
    EXPECT_EQ(LevelSaveData::GetLevel(), 41);
    levels.DecreaseLevel();
    EXPECT_EQ(levels.LevelIndex(), 39) << "level 40 again, number and layout together";
    EXPECT_EQ(LevelSaveData::GetLevel(), 40);
    LevelSaveData::SetLevel(1);
    levels.ReadSavedLevel();
    levels.DecreaseLevel();
    EXPECT_EQ(levels.LevelIndex(), 0) << "never below the first";
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    levels.GoToLevel(12);
    EXPECT_EQ(levels.LevelIndex(), 11);
}

// Past a list that ends in made levels, level n is made from the targets of the level at the same
// place in the list's last run, with its own seed: the same level for the same number, proven
// winnable, and a list of hand-made levels starts again from its first.
TEST_F(LevelFlowTest, LevelsPastAListOfMadeLevelsAreMadeLikeItsLastRun) {
    Scene::HookBatch batch(scene);
    GridLevelController& controller =
        scene.CreateGameObject("Levels").AddComponent<GridLevelController>();
    std::vector<GridLevelController::LevelData> list;
    for (int i = 0; i < 12; ++i) {
        StageTargets targets;
        targets.seed = 100 + i;
        targets.ship = i % 2 ? GridLevelData::ShipType::Big : GridLevelData::ShipType::Small;
        targets.resolution = i % 2 ? Int3{6, 2, 8} : Int3{4, 2, 4};
        targets.layers = 2;
        targets.colours = 4;
        targets.blocks = i % 2 ? 18 : 12;
        targets.winRate = 0.5;
        targets.tolerance = 0.25;
        const StageGenerator::Result made = StageGenerator::Generate(targets);
        ASSERT_TRUE(made.Ok()) << made.problem;
        list.push_back({{made.stage}});
    }
    controller.levels = list;
    const auto play = [&controller](int number) {
        LevelSaveData::SetLevel(number);
        controller.ReadSavedLevel();
        controller.PrepareNewLevel();
        return controller.activeStageData;
    };

    struct Case {
        int number, follows;
    };
    for (const Case& c : {Case{13, 2}, Case{22, 11}, Case{23, 2}, Case{1000, 9}}) {
        SCOPED_TRACE("level " + std::to_string(c.number));
        const GridLevelDataPtr stage = play(c.number);
        ASSERT_TRUE(stage && stage->generator);
        const StageTargets& followed = *list[std::size_t(c.follows)].stages[0]->generator;
        StageTargets expected = followed;
        expected.seed = LevelsBeyondList::SeedOf(c.number, 0);
        EXPECT_EQ(*stage->generator, expected);
        EXPECT_NE(expected.seed, followed.seed);
        EXPECT_TRUE(LevelSolver(*stage).Solve().winnable);
        const std::string text = StageFile::Write(*stage);
        EXPECT_EQ(StageFile::Write(*play(5)), StageFile::Write(*list[4].stages[0]))
            << "levels in the list play as listed";
        EXPECT_EQ(StageFile::Write(*play(c.number)), text) << "the same number, the same level";
    }
    EXPECT_NE(StageFile::Write(*play(13)), StageFile::Write(*play(23)));

    // A level made for a number with no other: the seeds stay whole numbers at the ends of the int
    // range.
    EXPECT_GE(LevelsBeyondList::SeedOf(INT_MAX, 2), 0);
    EXPECT_NE(LevelsBeyondList::SeedOf(INT_MAX, 0), LevelsBeyondList::SeedOf(INT_MAX, 1));

    for (auto& level : controller.levels)
        for (auto& stage : level.stages) {
            auto handMade = std::make_shared<GridLevelData>(*stage);
            handMade->generator = nullptr;
            stage = handMade;
        }
    EXPECT_EQ(StageFile::Write(*play(13)), StageFile::Write(*controller.levels[0].stages[0]))
        << "hand-made levels start again from the first";
}

// A level past the list is made ahead, a job a stage, and played as it would be made on the spot;
// jobs the worker never got to are made when the level is brought in, and a level asked for
// after another was begun ahead is the one played.
TEST_F(LevelFlowTest, ALevelPastTheListIsMadeAheadAsItWouldBeMadeOnTheSpot) {
    Scene::HookBatch batch(scene);
    GridLevelController& controller =
        scene.CreateGameObject("Levels").AddComponent<GridLevelController>();
    for (int i = 0; i < 10; ++i) {
        StageTargets targets;
        targets.seed = 300 + i;
        targets.resolution = {4, 2, 4};
        targets.ship = GridLevelData::ShipType::Small;
        targets.layers = 2;
        targets.colours = 4;
        targets.blocks = 12;
        targets.winRate = 0.5;
        targets.tolerance = 0.25;
        const StageGenerator::Result first = StageGenerator::Generate(targets);
        targets.seed += 50;
        const StageGenerator::Result second = StageGenerator::Generate(targets);
        ASSERT_TRUE(first.Ok() && second.Ok()) << first.problem << second.problem;
        controller.levels.push_back({{first.stage, second.stage}});
    }
    std::vector<std::function<void()>> posted;
    controller.postAhead = [&posted](std::function<void()> job) { posted.push_back(job); };
    const auto written = [](const GridLevelController::LevelData& level) {
        std::string text;
        for (const GridLevelDataPtr& stage : level.stages) text += StageFile::Write(*stage);
        return text;
    };
    const auto bringIn = [&controller, &written] {
        controller.ReadSavedLevel();
        controller.PrepareNewLevel();
        return written(controller.activeLevelData);
    };

    struct Case {
        int number;
        int run;  // jobs the worker gets to before the level is brought in
    };
    for (const Case& c : {Case{14, 2}, Case{15, 1}, Case{16, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.number));
        posted.clear();
        LevelSaveData::SetLevel(c.number);
        controller.PrepareAhead();
        controller.PrepareAhead();
        ASSERT_EQ(posted.size(), 2u) << "a job a stage, posted once";
        for (int i = 0; i < c.run; ++i) posted[std::size_t(i)]();
        if (c.run == 2) {
            EXPECT_EQ(controller.UpcomingStage(), nullptr) << "taken on the next frame";
            controller.PrepareAhead();
            ASSERT_NE(controller.UpcomingStage(), nullptr) << "its ship can be dressed now";
        }
        const std::string played = bringIn();
        for (const auto& job : posted) job();  // late: they make nothing again
        EXPECT_EQ(played, written(*LevelsBeyondList::Make(controller.levels, c.number)));
    }
    posted.clear();
    LevelSaveData::SetLevel(17);
    controller.PrepareAhead();
    LevelSaveData::SetLevel(18);
    EXPECT_EQ(bringIn(), written(*LevelsBeyondList::Make(controller.levels, 18)));
}

TEST_F(LevelFlowTest, ALevelThatCouldNotBeReadIsSkippedByNumber) {
    // Levels 2 and 3 of five are broken (no stages); every other number keeps its own layout.
    const std::vector<GridLevelDataPtr> layouts = {OneBlock(Red), nullptr, nullptr, OneBlock(Green),
                                                   OneBlock(Blue)};
    LevelSaveData::SetLevel(2);
    LogCapture log;
    GridLevelController& levels =
        scene.CreateGameObject("Levels").AddComponent<GridLevelController>();
    for (const GridLevelDataPtr& layout : layouts)
        levels.levels.push_back(layout ? GridLevelController::LevelData{{layout}}
                                       : GridLevelController::LevelData{});
    scene.Start();  // wakes the controller
    EXPECT_EQ(LevelSaveData::GetLevel(), 4) << "a saved broken level moves on at start";
    EXPECT_EQ(levels.LevelIndex(), 3);
    EXPECT_TRUE(log.Contains("level 2 is skipped"));
    EXPECT_TRUE(log.Contains("level 3 is skipped"));

    struct Step {
        const char* what;
        std::function<void()> act;
        int saved;
    };
    const Step steps[] = {
        {"win level 4", [&] { levels.IncreaseLevel(); }, 5},
        {"win level 5: the layouts start again", [&] { levels.IncreaseLevel(); }, 6},
        {"win level 6, over 7 and 8", [&] { levels.IncreaseLevel(); }, 9},
        {"back from 9, over 8 and 7", [&] { levels.DecreaseLevel(); }, 6},
        {"go to 1 and win it",
         [&] {
             levels.GoToLevel(1);
             levels.IncreaseLevel();
         },
         4},
        {"go to 2 (broken) and win it",
         [&] {
             levels.GoToLevel(2);
             levels.IncreaseLevel();
         },
         4},
    };
    for (const Step& step : steps) {
        step.act();
        levels.PrepareNewLevel();
        const int saved = LevelSaveData::GetLevel();
        EXPECT_EQ(saved, step.saved) << step.what;
        EXPECT_EQ(levels.activeStageData, layouts[std::size_t((saved - 1) % 5)])
            << step.what << ": level " << saved << " plays its own layout";
    }
}

TEST_F(LevelFlowTest, ALossOnAClearedStageStaysOnThatStage) {
    // The stage's last block fills the dock: the attempt is lost, so no next ship comes and the
    // stage display does not move on, on a middle stage as on the last one.
    Stage full({7, 1, 2});
    const TileColor colors[] = {Red, Blue, Green, Yellow, Purple, Pink, Orange};
    for (int i = 0; i < 7; ++i) full.Playable(colors[i], {i, 0, 0}, {i, 0, 1});
    for (const int stagesInLevel : {1, 2}) {
        SCOPED_TRACE(std::to_string(stagesInLevel) + " stages");
        Store::OpenInMemory();
        std::vector<GridLevelDataPtr> stagesOfLevel = {full};
        if (stagesInLevel == 2) stagesOfLevel.push_back(OneBlock(Red));
        Play play;
        std::vector<std::pair<int, int>> seen;
        EventManager::StageIndexChanged.Subscribe(this, static_cast<const void*>(&seen),
                                                  [&](int i, int n) {
                                                      seen.push_back({i, n});
                                                  });
        play.Build({stagesOfLevel});
        Ship* ship = play.puzzle.levelLoader->activeShip.Get();
        for (int i = 0; i < 7; ++i) play.Tap({i, 0, 0});
        EXPECT_EQ(play.Grid().CountPlayableBlocks(), 0);
        EXPECT_EQ(play.puzzle.levelLoader->activeShip.Get(), ship) << "no next ship";
        EXPECT_EQ(play.DockColors().size(), 7u) << "the dock is not emptied";
        EXPECT_EQ(play.puzzle.levelController->StageIndex(), 0);
        play.scene.Advance(1.1f);
        EXPECT_EQ(play.puzzle.gameManager->CurrentGameState(), GameState::FinishFail);
        EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, stagesInLevel}}));
        EXPECT_EQ(LevelSaveData::GetLevel(), 1);
        EventManager::StageIndexChanged.UnsubscribeAll(this);
    }
}

TEST_F(LevelFlowTest, AOneStageLevelIsWonWhenItsGridIsCleared) {
    Record();
    Build({{OneBlock(Red)}});
    EXPECT_EQ(stages, (std::vector<std::pair<int, int>>{{0, 1}}));
    Ship* ship = puzzle.levelLoader->activeShip.Get();
    Tap({0, 0, 0});
    EXPECT_EQ(stages.back(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(puzzle.levelLoader->activeShip.Get(), ship) << "no other ship comes";
    scene.Advance(0.99f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::Gameplay);
    scene.Advance(0.02f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::FinishSuccess);
    EXPECT_EQ(LevelSaveData::GetLevel(), 2);
}

// A level played once in place of the saved one (the daily puzzle): its win calls back instead of
// moving the saved level on, giving it up calls nothing, and the menu's next level is the saved
// one.
TEST_F(LevelFlowTest, ALevelPlayedOnceLeavesTheSavedLevelWhereItWas) {
    Build({{OneBlock(Red)}, {OneBlock(Pink)}});
    GridLevelController& levels = *puzzle.levelController;
    int won = 0;
    levels.PlayOneOff({{OneBlock(Blue, GridLevelData::ShipType::Small)}}, [&won] { ++won; });
    EXPECT_TRUE(levels.IsPlayingOneOff());
    EXPECT_EQ(Grid().GetBlockAtPosition({0, 0, 0})->tileColor, Blue) << "its ship came in";
    Tap({0, 0, 0});
    scene.Advance(1.01f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::FinishSuccess);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    EXPECT_FALSE(levels.IsPlayingOneOff());
    levels.PrepareNewLevel();
    EXPECT_EQ(levels.activeStageData->gridBlocks[0]->tileColor, Red);

    // Given up (the fail screen's pass): nothing is paid and the level stays.
    levels.PlayOneOff({{OneBlock(Blue)}}, [&won] { ++won; });
    levels.IncreaseLevel();
    EXPECT_FALSE(levels.IsPlayingOneOff());
    EXPECT_EQ(won, 1);
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    // Left for the menu: the level behind it is the saved one and a later win is the list's.
    levels.PlayOneOff({{OneBlock(Blue)}}, [&won] { ++won; });
    levels.PrepareNewLevel();
    EXPECT_FALSE(levels.IsPlayingOneOff());
    levels.WinLevel();
    EXPECT_EQ(won, 1);
    EXPECT_EQ(LevelSaveData::GetLevel(), 2);
}

// The level row and the end screens' label name a level played once by its title, through its
// win, and go back to the saved number once the menu prepares the next level.
TEST_F(LevelFlowTest, ALevelPlayedOnceIsNamedByItsTitleUntilTheMenuComesBack) {
    Build({{OneBlock(Red)}, {OneBlock(Pink)}});
    LevelSaveData::SetLevel(7);
    GameObject& row = scene.CreateGameObject("LevelRow");
    LevelTextSetter& setter = row.AddComponent<LevelTextSetter>();
    Text& word = scene.CreateGameObject("Word", &row.transform).AddComponent<Text>();
    Text& number = scene.CreateGameObject("Number", &row.transform).AddComponent<Text>();
    RectTransform::Ensure(number.gameObject).Place({0.5f, 0.5f}, {300, 80});
    RectTransform::Ensure(number.gameObject).SetPivot({0, 0.5f});
    number.alignment = TextAnchor::MiddleLeft;
    setter.word = &word;
    setter.text = &number;
    LevelNumberLabel& ribbon = scene.CreateGameObject("Ribbon").AddComponent<LevelNumberLabel>();
    Text& ribbonText = ribbon.gameObject.AddComponent<Text>();
    ribbon.text = &ribbonText;
    ribbon.levelOffset = -1;
    scene.Start();

    GridLevelController& levels = *puzzle.levelController;
    levels.PlayOneOff(
        {{OneBlock(Blue)}}, [] {}, "Daily Puzzle");
    EXPECT_EQ(number.text, "Daily Puzzle");
    EXPECT_FALSE(word.gameObject.IsActiveSelf()) << "no \"Level\" before the title";
    EXPECT_EQ(number.alignment, TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(RectTransform::Ensure(number.gameObject).Pivot().x, 0.5f);
    Tap({0, 0, 0});
    scene.Advance(1.01f);
    ASSERT_EQ(puzzle.gameManager->CurrentGameState(), GameState::FinishSuccess);
    ribbon.Refresh();
    EXPECT_EQ(ribbonText.text, "Daily Puzzle") << "not the level before the saved one";
    EXPECT_EQ(number.text, "Daily Puzzle");

    levels.PrepareNewLevel();
    EXPECT_EQ(number.text, " 7");
    EXPECT_TRUE(word.gameObject.IsActiveSelf());
    EXPECT_EQ(number.alignment, TextAnchor::MiddleLeft);
    EXPECT_FLOAT_EQ(RectTransform::Ensure(number.gameObject).Pivot().x, 0.0f);
    EXPECT_FLOAT_EQ(RectTransform::Ensure(number.gameObject).SizeDelta().x, 300.0f);
    EXPECT_FLOAT_EQ(number.fontSize, 40.0f);
    ribbon.Refresh();
    EXPECT_EQ(ribbonText.text, "Level 6");
}

TEST_F(LevelFlowTest, AThreeStageLevelBringsAShipPerStage) {
    Record();
    Build({{OneBlock(Red, GridLevelData::ShipType::Small), OneBlock(Blue), OneBlock(Green)},
           {OneBlock(Yellow)}});
    Ship* first = puzzle.levelLoader->activeShip.Get();
    EXPECT_EQ(first->gameObject.name, "Small Ship");
    scene.Advance(2.0f);
    EXPECT_LT(first->transform.Position().z, 2.5f) << "it comes in fast and slows to a stop";
    scene.Advance(1.99f);
    EXPECT_EQ(shipsPlaced, 0);
    scene.Advance(0.02f);
    EXPECT_EQ(shipsPlaced, 1) << "the first ship sails in without waiting";
    EXPECT_TRUE(Approximately(first->transform.Position(), Vec3{0, 0, 0}));

    Tap({0, 0, 0});
    const Ref<Ship> leaving = first;
    scene.Advance(1.0f);
    EXPECT_GT(first->transform.Position().z, -5.0f) << "it leaves slowly at first";
    Ship* second = puzzle.levelLoader->activeShip.Get();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->gameObject.name, "Big Ship");
    EXPECT_FALSE(first->grid->IsActive());
    EXPECT_TRUE(second->grid->IsActive());
    EXPECT_TRUE(DockColors().empty()) << "each stage starts with an empty dock";
    EXPECT_EQ(ModelAt({0, 0, 0}).gridBlock->tileColor, Blue) << "tappable while sailing in";
    scene.Advance(0.99f);
    EXPECT_TRUE(leaving);
    scene.Advance(0.02f);
    EXPECT_FALSE(leaving) << "the old ship is gone once it has sailed off";
    scene.Advance(3.48f);
    EXPECT_EQ(shipsPlaced, 1);
    scene.Advance(0.04f);
    EXPECT_EQ(shipsPlaced, 2) << "after the 1.5 s wait and 4 s of sailing";

    Tap({0, 0, 0});
    Tap({0, 0, 0});
    EXPECT_EQ(stages, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    scene.Advance(1.1f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::FinishSuccess);

    puzzle.gameManager->ReturnMenu();
    EXPECT_EQ(stages.back(), (std::pair<int, int>{0, 1})) << "the next level is prepared";
    EXPECT_EQ(ModelAt({0, 0, 0}).gridBlock->tileColor, Yellow);
    puzzle.gameManager->ReturnMenu();
    EXPECT_EQ(stages.size(), 5u) << "already in the menu: nothing is prepared again";
}

// What the next load brings in is known ahead, so that its ship can be made before it is called.
TEST_F(LevelFlowTest, TheStageComingNextIsKnownBeforeItLoads) {
    const GridLevelDataPtr first = OneBlock(Red), second = OneBlock(Blue), next = OneBlock(Yellow);
    Build({{first, second}, {next}});
    GridLevelController& levels = *puzzle.levelController;
    EXPECT_EQ(levels.UpcomingStage(), second) << "the level's next stage";
    Tap({0, 0, 0});
    EXPECT_EQ(levels.UpcomingStage(), first) << "on the last stage: the level again, as a loss";
    Tap({0, 0, 0});
    EXPECT_EQ(levels.UpcomingStage(), next) << "won: the next level";
    scene.Advance(1.1f);
    puzzle.gameManager->ReturnMenu();
    EXPECT_EQ(levels.activeStageData, next);
    EXPECT_EQ(levels.UpcomingStage(), next) << "in the menu: the level waiting there";
}

TEST_F(LevelFlowTest, AShipSentAwayWhileStillSailingInTurnsRoundAndNeverArrives) {
    Record();
    Build({{OneBlock(Red), OneBlock(Blue)}});
    const Ref<Ship> first = puzzle.levelLoader->activeShip.Get();
    scene.Advance(3.0f);  // a second short of its place
    Tap({0, 0, 0});
    const float z = first->transform.Position().z;
    scene.Advance(1.5f);
    ASSERT_TRUE(first);
    EXPECT_LT(first->transform.Position().z, z) << "heading off, not still coming in";
    EXPECT_EQ(shipsPlaced, 0) << "its approach was stopped, so it never reports arriving";
    scene.Advance(0.6f);
    EXPECT_FALSE(first) << "gone 2 s after it was sent away";
    scene.Advance(3.5f);  // 1.5 s wait and 4 s of sailing for the second ship
    EXPECT_EQ(shipsPlaced, 1);
}

TEST_F(LevelFlowTest, BlocksOnAShipSailingAwayCannotBeTaken) {
    // A lost attempt leaves its blocks on the ship; the menu sends that ship away and brings the
    // same level on a new one, which waits 1.5 s before it sails in. A quick start and tap must
    // not take a block of the old ship: it would clear the old grid and win the level.
    Build({{OneBlock(Red)}});
    GridController& old = Grid();
    puzzle.gameplayController->FinishGameplay(false, 0.2f, nullptr);
    scene.Advance(0.3f);
    puzzle.gameManager->ReturnMenu();
    puzzle.gameManager->CheckConnectionAndStartGameplay();
    ASSERT_NE(&Grid(), &old);
    GameBlock& leaving = *old.GetBlockAtPosition({0, 0, 0})->gameBlock;
    HapticsService::Clear();
    leaving.OnMouseUp();
    EXPECT_TRUE(leaving.IsActive());
    EXPECT_EQ(old.CountPlayableBlocks(), 1);
    EXPECT_TRUE(DockColors().empty());
    EXPECT_EQ(HapticsService::TotalCount(), 0) << "no shake, no click";
    scene.Advance(1.1f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::Gameplay);
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);

    Tap({0, 0, 0});
    EXPECT_EQ(DockColors(), std::vector<TileColor>{Red}) << "the new ship's block can be taken";
}

TEST_F(LevelFlowTest, TheLastBlockIntoAFullDockLosesTheLevel) {
    Stage stage({7, 1, 2});
    const TileColor colors[] = {Red, Blue, Green, Yellow, Purple, Pink, Orange};
    for (int i = 0; i < 7; ++i) stage.Playable(colors[i], {i, 0, 0}, {i, 0, 1});
    Build({{stage}});
    for (int i = 0; i < 7; ++i) Tap({i, 0, 0});
    EXPECT_EQ(Grid().CountPlayableBlocks(), 0);
    scene.Advance(1.1f);
    EXPECT_EQ(puzzle.gameManager->CurrentGameState(), GameState::FinishFail);
    EXPECT_EQ(LevelSaveData::GetLevel(), 1) << "the win that followed was ignored";
    puzzle.gameManager->ReturnMenu();
    EXPECT_EQ(ModelAt({0, 0, 0}).gridBlock->tileColor, Red) << "the same level again";
}

}  // namespace
}  // namespace zorvik::test
