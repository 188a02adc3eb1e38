/*
 * Checks how a level controller picks a level, builds it and hands its road to a runner. The
 * stored level number is turned into an index, first into the ordered list and then, if random
 * levels are on, into the list of non-tutorial ones. PrepareNewLevel builds the road and the
 * runner for that index. The controller works on lists derived from its settings, so the fixture
 * prepares those before a test computes an index or builds a level. The stored number is shared
 * through LevelSaveData unless the controller is given a counter of its own.
 */
#include "game/runtimes/level_controller.h"

#include "engine/core/random.h"
#include "game/core/level_save_data.h"
#include "tests/game/runtimes/road_fixture.h"

namespace zorvik::test {
namespace {

// Sets up a controller with four levels, of which level 1 is the tutorial, on top of the road
// fixture's level creator.
class LevelControllerTest : public RoadTest {
protected:
    LevelController& MakeController(std::string order, bool random) {
        RuntimeLevelCreator& creator = MakeCreator();
        LevelController& controller =
            scene.CreateGameObject("Level Controller").AddComponent<LevelController>();
        controller.runtimeLevelCreator = &creator;
        controller.levelOrder = std::move(order);
        controller.isRandomActive = random;
        controller.levelData = {{1, "1", {}, true},
                                {2, "1,2", {}, false},
                                {3, "1,3", {}, false},
                                {4, "4,1", {}, false}};
        // A bare runner is enough here, since the tests look only at the splines it is given.
        controller.playerControllerPrefab =
            Template<PlayerController>([](Scene& s, Transform* parent) -> PlayerController& {
                return s.CreateGameObject("Runner", parent).AddComponent<PlayerController>();
            });
        // Has to come after the order and the level data are set, because both lists are derived
        // from them.
        controller.PrepareLevelLists();
        return controller;
    }
};

TEST_F(LevelControllerTest, OrderKeepsTheEntriesThatAreNumbersAndNamesBadIds) {
    LogCapture log;
    LevelController& controller = MakeController("  3, x ,1 , 9,,2 ", false);
    // Spaces are trimmed, and the word and the empty entry are dropped. 9 is a number and stays
    // here, but no level has that id, so it is logged and left out of the ordered list below.
    EXPECT_EQ(controller.LevelOrderIDs(), (std::vector<int>{3, 1, 9, 2}));
    ASSERT_EQ(controller.orderedLevelData.size(), 3u);
    EXPECT_EQ(controller.orderedLevelData[0].levelID, 3);
    EXPECT_EQ(controller.orderedLevelData[1].levelID, 1);
    EXPECT_EQ(controller.orderedLevelData[2].levelID, 2);
    EXPECT_EQ(log.Count("Invalid level id: 9"), 1);
    // The tutorial is never drawn at random.
    ASSERT_EQ(controller.levelDataRandom.size(), 3u);
    EXPECT_EQ(controller.levelDataRandom[0].levelID, 2);
}

TEST_F(LevelControllerTest, OrderedLevelsFirstThenRandomOnesFromTheSeededGenerator) {
    LevelController& controller = MakeController("1,2,3", true);
    struct Step {
        int storedLevel;
        bool random;
        int index;
    };
    Random::Seed(11);
    std::vector<int> draws;
    // Draws the expected indices in advance from the same seed, over the three levels that are not
    // the tutorial. Seeding again before the controller runs makes the two sequences agree,
    // provided it draws once for each random level and nothing else draws in between.
    for (int i = 0; i < 6; ++i) draws.push_back(Random::Range(0, 3));
    Random::Seed(11);
    // Three ordered levels use indices 0 to 2; from the fourth on, the index comes from the
    // generator.
    const Step steps[] = {
        {1, false, 0}, {2, false, 1}, {3, false, 2}, {4, true, draws[0]}, {5, true, draws[1]}};
    LevelSaveData::SetLevel(1);
    controller.CalculateCurrentLevelIndex();
    for (const Step& step : steps) {
        EXPECT_EQ(controller.levelCount, step.storedLevel);
        EXPECT_EQ(controller.IsRandom(), step.random) << step.storedLevel;
        EXPECT_EQ(controller.currentLevelIndex, step.index) << step.storedLevel;
        controller.IncreaseLevel(false);
    }
    // Five increases from level 1 give 6.
    EXPECT_EQ(LevelSaveData::GetLevel(), 6);
    // A retry keeps the level but still counts up.
    const int index = controller.currentLevelIndex;
    // True marks a retry: the index stays, so no new level is drawn, while the stored number still
    // goes up.
    controller.IncreaseLevel(true);
    EXPECT_EQ(controller.currentLevelIndex, index);
    EXPECT_EQ(LevelSaveData::GetLevel(), 7);
    // Computed afresh (a restart), the third level is an ordered one as well.
    LevelSaveData::SetLevel(3);
    controller.CalculateCurrentLevelIndex();
    EXPECT_FALSE(controller.IsRandom());
    EXPECT_EQ(controller.currentLevelIndex, 2);

    // Without random levels the order wraps.
    controller.isRandomActive = false;
    LevelSaveData::SetLevel(5);
    controller.CalculateCurrentLevelIndex();
    EXPECT_FALSE(controller.IsRandom());
    // Level 5 is the fifth in a list of three: (5 - 1) % 3 = 1, the second entry.
    EXPECT_EQ(controller.currentLevelIndex, 1);
}

TEST_F(LevelControllerTest, DecreaseStepsBackAndNeverBelowTheFirst) {
    LevelController& controller = MakeController("1,2,3", true);
    LevelSaveData::SetLevel(2);
    controller.CalculateCurrentLevelIndex();
    ASSERT_EQ(controller.currentLevelIndex, 1);
    controller.DecreaseLevel();
    EXPECT_EQ(controller.currentLevelIndex, 0);
    EXPECT_FALSE(controller.IsRandom());
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    // Already at level 1, so both the index and the stored number stay where they are.
    controller.DecreaseLevel();
    EXPECT_EQ(controller.currentLevelIndex, 0);
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
}

TEST_F(LevelControllerTest, PrepareBuildsTheRoadAndHandsItToAFreshRunner) {
    LevelController& controller = MakeController("4,2", false);
    LevelSaveData::SetLevel(1);
    controller.CalculateCurrentLevelIndex();
    controller.PrepareNewLevel();
    ASSERT_TRUE(controller.activeLevel);
    ASSERT_TRUE(controller.playerController);
    // The index is 0, and the first entry of the order is level 4, not level 1.
    EXPECT_EQ(controller.currentLevelID, 4);
    EXPECT_EQ(controller.activeLevel->gameObject.name, "Level 4");
    EXPECT_EQ(controller.playerController->splineList.size(), 3u);  // ramp, straight, finish

    // The next level replaces both at the end of the frame.
    Ref<LevelManager> firstLevel = controller.activeLevel;
    Ref<PlayerController> firstRunner = controller.playerController;
    controller.IncreaseLevel(false);
    controller.PrepareNewLevel();
    // Destruction waits for the end of the frame, so one step is needed before the old objects can
    // be checked.
    scene.Step(1.0f / 60);
    EXPECT_FALSE(firstLevel);
    EXPECT_FALSE(firstRunner);
    EXPECT_EQ(controller.currentLevelID, 2);
    // One of each in the scene shows that nothing of the first level is left behind.
    EXPECT_EQ(scene.FindObjectsOfType<LevelManager>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<PlayerController>().size(), 1u);
}

TEST_F(LevelControllerTest, TestModesBuildTheChosenLevelOrNone) {
    LevelController& controller = MakeController("1", false);
    controller.debugMode = true;
    struct Case {
        LevelController::LevelTestMode mode;
        int testId;
        int builtId;  // 0: nothing built
    };
    // The made level carries one short spline, so the runner's list is not empty when this prefab
    // is used.
    controller.testLevelPrefab =
        Template<LevelManager>([](Scene& s, Transform* parent) -> LevelManager& {
            GameObject& root = s.CreateGameObject("Made Level", parent);
            LevelManager& level = root.AddComponent<LevelManager>();
            GameObject& piece = s.CreateGameObject("Piece", &root.transform);
            piece.AddComponent<SplineComputer>().SetLocalSpline(Spline::Line({0, 0, 0}, {0, 0, 3}));
            level.splineList.emplace_back(piece.GetComponent<SplineComputer>());
            return level;
        });
    // Id 3 is built although the order holds only level 1. Id 42 does not exist, so level 1 is
    // built instead. A level from the prefab has no id of its own and reports -1, and ShowData
    // builds none.
    for (const Case c : {Case{LevelController::LevelTestMode::ID, 3, 3},
                         Case{LevelController::LevelTestMode::ID, 42, 1},
                         Case{LevelController::LevelTestMode::Prefab, 0, -1},
                         Case{LevelController::LevelTestMode::ShowData, 0, 0}}) {
        controller.levelTestMode = c.mode;
        controller.testLevelID = c.testId;
        // Cleared so that an id left by the case before can't pass for this one's result.
        controller.currentLevelID = 0;
        controller.PrepareNewLevel();
        EXPECT_EQ(controller.currentLevelID, c.builtId) << int(c.mode) << " " << c.testId;
        // No frame is stepped between the cases, so for ShowData the controller must have let go
        // of the previous level already.
        EXPECT_EQ(bool(controller.activeLevel), c.builtId != 0);
        // A runner is made in each mode; without a level it simply has no splines.
        ASSERT_TRUE(controller.playerController);
        EXPECT_EQ(controller.playerController->splineList.empty(), c.builtId == 0);
    }
}

TEST_F(LevelControllerTest, ItsOwnCounterLeavesTheSavedLevelAlone) {
    LevelController& controller = MakeController("1,2,3", false);
    // Set before the index is computed, so the controller counts from its own number, which starts
    // at 1, and not from the saved 17.
    controller.levelProgress = LevelProgress::Stored("RoadLevel");
    LevelSaveData::SetLevel(17);
    controller.CalculateCurrentLevelIndex();
    EXPECT_EQ(controller.levelCount, 1);
    controller.IncreaseLevel(false);
    controller.IncreaseLevel(false);
    // Two increases lead from level 1 to level 3, which has index 2.
    EXPECT_EQ(controller.currentLevelIndex, 2);
    controller.DecreaseLevel();
    EXPECT_EQ(controller.levelCount, 2);
    EXPECT_EQ(LevelSaveData::GetLevel(), 17);
}

}  // namespace
}  // namespace zorvik::test
