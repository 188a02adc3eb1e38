#include "game/runtimes/runtime_level_creator.h"

#include "tests/game/runtimes/road_fixture.h"

namespace zorvik::test {
namespace {

TEST_F(RoadTest, EveryPieceCarriesOnWhereThePreviousEnded) {
    LogCapture log;
    RuntimeLevelCreator& creator = MakeCreator();
    LevelData data{7, " 1,3, 3 ,4,1_2 , 3,3,3,3,3,3, 1 ", {}, false};
    LevelManager& level = creator.CreateLevel(data);

    EXPECT_EQ(level.gameObject.name, "Level 7");
    EXPECT_EQ(level.transform.Parent(), &creator.transform);
    // Twelve pieces and the finish, in road order.
    ASSERT_EQ(level.splineList.size(), 13u);
    ASSERT_TRUE(level.finishController);
    EXPECT_EQ(level.splineList.back().Get(),
              level.finishController->GetComponent<SplineComputer>());
    EXPECT_EQ(level.splineList[4]->GetComponent<Stage>()->ID, "1");  // "1_2" is stage 1
    for (std::size_t i = 1; i < level.splineList.size(); ++i) {
        const SplineComputer& before = *level.splineList[i - 1];
        const SplineComputer& after = *level.splineList[i];
        EXPECT_NEAR(glm::length(before.EvaluatePosition(1) - after.EvaluatePosition(0)), 0, 1e-3f)
            << "join " << i;
        EXPECT_NEAR(glm::length(before.Evaluate(1).forward - after.Evaluate(0).forward), 0, 1e-4f)
            << "join " << i;
    }
    // Eight right bends make a full turn: the road heads the way it started, two units up.
    EXPECT_NEAR(glm::length(level.splineList.back()->Evaluate(1).forward - Vec3{0, 0, 1}), 0,
                1e-3f);
    EXPECT_NEAR(level.splineList.back()->LastPoint().y, 2.0f, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RoadTest, FirstPieceStartsAtTheWorldOriginAndTheFinishFacesTheRoad) {
    RuntimeLevelCreator& creator = MakeCreator();
    LevelManager& level = creator.CreateLevel({1, "2", {}, false});
    ASSERT_EQ(level.splineList.size(), 2u);
    EXPECT_NEAR(glm::length(level.splineList[0]->EvaluatePosition(0)), 0, 1e-4f);
    const FinishController& finish = *level.finishController;
    EXPECT_NEAR(glm::length(finish.transform.Forward() - level.splineList[0]->Evaluate(1).forward),
                0, 1e-4f);
}

const char* kRepeatedIds = R"({"stageInfos": [
    {"id": "1", "name": "Straight"}, {"id": "2", "name": "Left"},
    {"id": "3", "name": "Right"}, {"id": "4", "name": "Ramp"}, {"id": "2", "name": "Ramp"}]})";

TEST_F(RoadTest, StageTableKeepsTheFirstOfADuplicatedId) {
    LogCapture log;
    RuntimeLevelCreator& creator = MakeCreator(kRepeatedIds);
    EXPECT_EQ(log.Count("Duplicated stage id: 2"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    ASSERT_NE(creator.StageIdTable().Find("2"), nullptr);
    EXPECT_EQ(*creator.StageIdTable().Find("2"), "Left");
    EXPECT_EQ(creator.StageIdTable().Count(), 4);
}

TEST_F(RoadTest, UnknownStagesAndBrokenTablesAreNamedAndLeftOut) {
    {
        LogCapture log;
        RuntimeLevelCreator& creator = MakeCreator();
        LevelManager& level = creator.CreateLevel({2, "1,,9,1", {}, false});
        // The empty entry and the unknown id are left out; the road closes up over them.
        EXPECT_EQ(level.splineList.size(), 3u);
        EXPECT_TRUE(log.Contains("\"9\""));
        EXPECT_TRUE(log.Contains("\"\""));
        EXPECT_NEAR(glm::length(level.splineList[1]->EvaluatePosition(0) - Vec3{0, 0, 6}), 0,
                    1e-4f);
    }
    for (const char* broken :
         {"", "{\"stageInfos\": 3}", "{\"stageInfos\": [{\"id\": \"1\"}]}", "{\"stages\": []}"}) {
        LogCapture log;
        RuntimeLevelCreator& creator = MakeCreator(broken);
        EXPECT_EQ(creator.StageIdTable().Count(), 0) << broken;
        EXPECT_GT(log.Count(LogLevel::Error), 0) << broken;
        // Still a level to stand on: the finish alone.
        EXPECT_EQ(creator.CreateLevel({3, "1", {}, false}).splineList.size(), 1u) << broken;
    }
}

TEST_F(RoadTest, APreviewIsBuiltFromTheTextBeforeTheCreatorWakesAndDeletedAtOnce) {
    GameObject& object = scene.CreateGameObject("Creator");
    object.SetActive(false);  // not awake: the designer's view of the scene
    RuntimeLevelCreator& creator = object.AddComponent<RuntimeLevelCreator>();
    creator.stagesInfo = kRepeatedIds;
    ASSERT_NE(creator.FindPart("4"), nullptr);
    EXPECT_EQ(creator.FindPart("4"), StageResources::Load("Stages/Ramp"));
    // The text's first entry for a repeated id wins here too.
    EXPECT_EQ(creator.FindPart("2"), StageResources::Load("Stages/Left"));

    RuntimeLevelCreator& running = MakeCreator();
    LevelData data{5, "1,4", {}, false};
    data.CreateTempLevel();
    ASSERT_TRUE(data.tempLevel);
    EXPECT_EQ(data.tempLevel->transform.Parent(), &running.transform);
    const std::size_t objects = scene.ObjectCount();
    data.DeleteTempLevel();
    EXPECT_FALSE(data.tempLevel);
    EXPECT_EQ(scene.ObjectCount(), objects - 4);  // the level, two pieces and the finish
}

TEST(SignedAngleTest, SignFollowsTheAxis) {
    EXPECT_NEAR(SignedAngleAbout({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-4f);
    EXPECT_NEAR(SignedAngleAbout({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90, 1e-4f);
    EXPECT_NEAR(SignedAngleAbout({0, 0, 1}, {0, 0, -1}, {0, 1, 0}), 180, 1e-4f);
    // Only the turn about the axis counts: a climb is not a turn.
    EXPECT_NEAR(SignedAngleAbout({0, 0, 1}, {0, 0.6f, 0.8f}, {0, 1, 0}), 0, 1e-4f);
}

}  // namespace
}  // namespace zorvik::test
