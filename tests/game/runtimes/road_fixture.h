/*
 * Registers four minimal road pieces, each a GameObject with a SplineComputer and a Stage, and
 * links ids to them through a JSON table. MakeCreator hands that table to a RuntimeLevelCreator
 * and starts the scene, after which a test asks the creator for levels. The stage registry is
 * static, so TearDown empties it for the next test.
 */
#pragma once
// Road pieces reduced to their paths (no art), a stage table naming them, and a headless scene
// with a level creator, for the road runtime's tests.

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "engine/core/core.h"
#include "engine/core/spline_computer.h"
#include "engine/store/store.h"
#include "game/runtimes/runtime_level_creator.h"
#include "game/runtimes/stage_resources.h"

namespace zorvik::test {

inline Template<Stage> PathPiece(std::string id, Spline path) {
    // Captures by value, because the template is called after PathPiece has returned.
    return Template<Stage>([id, path](Scene& scene, Transform* parent) -> Stage& {
        GameObject& root = scene.CreateGameObject("Piece " + id, parent);
        root.AddComponent<SplineComputer>().SetLocalSpline(path);
        Stage& stage = root.AddComponent<Stage>();
        stage.ID = id;
        return stage;
    });
}

// An eighth of a circle of radius 10 turning toward +x (or -x), starting along +z.
inline Spline Bend(float side) {
    const float angle = std::numbers::pi_v<float> / 4.0f;
    const float r = 10.0f;
    // A cubic curve follows an arc when its handles are 4/3 tan(angle/4) times the radius, here
    // about 2.65. With side 1 the piece ends near (2.93, 0, 7.07), heading 45 degrees toward +x.
    const float k = 4.0f / 3.0f * std::tan(angle / 4.0f) * r;
    const Vec3 end{side * (r - r * std::cos(angle)), 0, r * std::sin(angle)};
    const Vec3 endDirection{side * std::sin(angle), 0, std::cos(angle)};
    return Spline({{0, 0, 0}, {0, 0, k}, end - endDirection * k, end});
}

inline Spline Ramp() {
    // Each inner point is level with its nearest end, so the road enters and leaves along +z and
    // the two-unit climb joins flat pieces without a kink.
    return Spline({{0, 0, 0}, {0, 0, 3}, {0, 2, 5}, {0, 2, 8}});
}

inline const char* kStagesInfo = R"({"stageInfos": [
    {"id": "1", "name": "Straight"},
    {"id": "2", "name": "Left"},
    {"id": "3", "name": "Right"},
    {"id": "4", "name": "Ramp"}
]})";

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        StageResources::Register("Stages/Straight",
                                 PathPiece("1", Spline::Line({0, 0, 0}, {0, 0, 6})));
        StageResources::Register("Stages/Left", PathPiece("2", Bend(-1)));
        StageResources::Register("Stages/Right", PathPiece("3", Bend(1)));
        StageResources::Register("Stages/Ramp", PathPiece("4", Ramp()));
    }
    void TearDown() override {
        StageResources::Clear();
        Store::Close();
    }

    // A creator in a started scene, its table read from `info`.
    RuntimeLevelCreator& MakeCreator(const std::string& info = kStagesInfo) {
        GameObject& object = scene.CreateGameObject("Runtime Level Creator");
        // Away from the origin, so a road laid from the creator's position rather than the world
        // origin would be noticed.
        object.transform.SetPosition({40, 1, -20});
        RuntimeLevelCreator& creator = object.AddComponent<RuntimeLevelCreator>();
        creator.stagesInfo = info;
        creator.sampleLevel =
            Template<LevelManager>([](Scene& s, Transform* parent) -> LevelManager& {
                return s.CreateGameObject("Sample Level", parent).AddComponent<LevelManager>();
            });
        creator.finishPrefab = Template<FinishController>([](Scene& s, Transform* parent)
                                                              -> FinishController& {
            GameObject& root = s.CreateGameObject("Finish", parent);
            root.AddComponent<SplineComputer>().SetLocalSpline(Spline::Line({0, 0, 0}, {0, 0, 4}));
            return root.AddComponent<FinishController>();
        });
        // A test may make several creators in one scene, which is started just once, after the
        // first one's fields are filled in.
        if (!scene.IsStarted()) scene.Start();
        return creator;
    }

    Scene scene;
};

}  // namespace zorvik::test
