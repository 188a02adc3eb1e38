/*
 * Checks how a SceneLevelController picks a scene name from its list, loads that scene and
 * replaces the one before. The stored level number chooses the name, PrepareNewLevel raises the
 * level events at once, and the scene itself appears or disappears on the next step. The fixture
 * records those events as text in one list, so a test can compare their order as well as their
 * content.
 */
#include "game/runtimes/scene_level_controller.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/scene_loader.h"
#include "engine/store/store.h"
#include "game/core/level_save_data.h"

namespace zorvik {
namespace {

class SceneLevelControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        // Each loader puts one child under the root it is given, which lets a test tell a scene
        // that was really filled from an empty root. "Atlantis" is left unregistered for the
        // failing cases.
        for (const char* name : {"Harbour", "Lagoon", "Reef"})
            SceneLoader::Register(name, [name](Scene& s, Transform& root) {
                s.CreateGameObject(std::string(name) + " Lighthouse", &root);
            });
        SceneLevelController::OnPreLevelDestroyed.Subscribe(this, &SceneLevelControllerTest::Pre);
        SceneLevelController::OnLevelCompleted.Subscribe(this,
                                                         &SceneLevelControllerTest::Completed);
        SceneLevelController::OnLevelLoaded.Subscribe(this, &SceneLevelControllerTest::Loaded);
    }
    void TearDown() override {
        // The events are static and outlive the fixture, so a subscription left behind would call
        // into a destroyed object.
        SceneLevelController::OnPreLevelDestroyed.UnsubscribeAll(this);
        SceneLevelController::OnLevelCompleted.UnsubscribeAll(this);
        SceneLevelController::OnLevelLoaded.UnsubscribeAll(this);
        SceneLoader::ClearRegistry();
        Store::Close();
    }
    void Pre() { events.push_back("pre"); }
    void Completed(const std::string& name) { events.push_back("completed " + name); }
    void Loaded(const std::string& name) { events.push_back("loaded " + name); }

    SceneLevelController& Make(std::vector<std::string> levels) {
        GameObject& object = scene.CreateGameObject("Scene Levels");
        // Kept inactive until the list is filled, so the controller wakes with its levels in place
        // and Index can be read as soon as Make returns.
        object.SetActive(false);
        SceneLevelController& controller = object.AddComponent<SceneLevelController>();
        controller.levels = std::move(levels);
        object.SetActive(true);
        scene.Start();
        return controller;
    }

    Scene scene;
    std::vector<std::string> events;
};

TEST_F(SceneLevelControllerTest, IndexFollowsTheStoredLevelRoundTheList) {
    LevelSaveData::SetLevel(5);
    SceneLevelController& controller = Make({"Harbour", "Lagoon", "Reef"});
    // Levels count from 1 and wrap round the list: (5 - 1) % 3 = 1. LevelCount gives the stored
    // level, 5, not the three names in the list.
    EXPECT_EQ(controller.Index(), 1);
    EXPECT_EQ(controller.LevelCount(), 5);
    controller.IncreaseLevel();
    controller.IncreaseLevel();
    // Level 7 wraps to the first name: (7 - 1) % 3 = 0.
    EXPECT_EQ(controller.Index(), 0);
    EXPECT_EQ(LevelSaveData::GetLevel(), 7);
    // At index 0 a decrease does nothing: it neither wraps back to the last name nor lowers the
    // stored level.
    controller.DecreaseLevel();
    controller.DecreaseLevel();
    EXPECT_EQ(controller.Index(), 0);
    EXPECT_EQ(LevelSaveData::GetLevel(), 7);
    controller.SetLevel(2);
    EXPECT_EQ(controller.Index(), 0);  // until computed again
    controller.CalculateCurrentLevelIndex();
    EXPECT_EQ(controller.Index(), 1);
}

TEST_F(SceneLevelControllerTest, FirstLoadUnloadsNothingAndTheNextReplacesIt) {
    SceneLevelController& controller = Make({"Harbour", "Lagoon", "Reef"});
    int finished = 0;
    ASSERT_TRUE(controller.PrepareNewLevel([&finished] { ++finished; }));
    // With no earlier level there is nothing to destroy or complete, so only the load is
    // announced.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Harbour"}));
    // Loading takes until the next frame.
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(scene.Find("Harbour"), nullptr);
    scene.Step(1.0f / 60);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(scene.Find("Harbour/Harbour Lighthouse"), nullptr);

    events.clear();
    controller.IncreaseLevel();
    ASSERT_TRUE(controller.PrepareNewLevel());
    // The old level is announced as going and completed before the new one is named. "completed"
    // carries the old name even though the index has already moved on.
    EXPECT_EQ(events, (std::vector<std::string>{"pre", "completed Harbour", "loaded Lagoon"}));
    scene.Step(1.0f / 60);
    EXPECT_EQ(scene.Find("Harbour"), nullptr);
    EXPECT_NE(scene.Find("Lagoon"), nullptr);
    EXPECT_EQ(controller.LastLevel(), "Lagoon");

    controller.UnloadLevel();
    scene.Step(1.0f / 60);
    EXPECT_EQ(scene.Find("Lagoon"), nullptr);
    EXPECT_FALSE(controller.HasLevel());
}

TEST_F(SceneLevelControllerTest, DebugModeAlwaysLoadsItsScene) {
    SceneLevelController& controller = Make({"Harbour", "Lagoon"});
    controller.debugMode = true;
    controller.debugLevelName = "Reef";
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(controller.PrepareNewLevel());
        // Moves the index on between loads, to show that the debug name wins over it. "Reef" is
        // not even in the controller's list.
        controller.IncreaseLevel();
        scene.Step(1.0f / 60);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"loaded Reef", "pre", "completed Reef", "loaded Reef"}));
    EXPECT_NE(scene.Find("Reef"), nullptr);
}

TEST_F(SceneLevelControllerTest, AnEmptyListOrAnUnknownNameLoadsNothingAndSaysWhy) {
    struct Case {
        std::vector<std::string> levels;
        const char* reason;
    };
    for (const Case& c :
         {Case{{}, "list of levels is empty"}, Case{{"Atlantis"}, "\"Atlantis\""}}) {
        LogCapture log;
        SceneLevelController& controller = Make(c.levels);
        // An empty list must still give index 0, as wrapping by its size would divide by zero.
        EXPECT_EQ(controller.Index(), 0);
        EXPECT_FALSE(controller.PrepareNewLevel());
        EXPECT_TRUE(log.Contains(c.reason)) << c.reason;
        EXPECT_FALSE(controller.HasLevel());
        EXPECT_TRUE(events.empty());
    }
    // A bad name leaves the loaded level standing.
    SceneLevelController& controller = Make({"Harbour"});
    ASSERT_TRUE(controller.PrepareNewLevel());
    scene.Step(1.0f / 60);
    controller.levels = {"Atlantis"};
    LogCapture log;
    EXPECT_FALSE(controller.PrepareNewLevel());
    // Unloading would take effect on a step, so one is run before checking that the refused load
    // left Harbour in place.
    scene.Step(1.0f / 60);
    EXPECT_NE(scene.Find("Harbour"), nullptr);
}

}  // namespace
}  // namespace zorvik
