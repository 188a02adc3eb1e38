/*
 * Builds the bonus roads and checks their shape in numbers, with nothing drawn. One test loads the
 * content table, registers the pieces, starts a scene and only then has the creator build one
 * level at a time, walking from spline to spline across each join. The other reads the piece
 * definitions directly, needing no scene, and checks what lets pieces be chained in any order.
 */
#include "game/scene/models/road_pieces.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/core.h"
#include "engine/core/spline_computer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "game/runtimes/bonus_run_data.h"
#include "game/runtimes/road_coin.h"
#include "game/runtimes/runtime_level_creator.h"
#include "game/runtimes/stage_resources.h"

namespace zorvik {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every shipped road, built from the shipped table with the game's own pieces, runs on without a
// step or a kink, never dips below where it starts (the water is below), and has coins to pick.
TEST(RoadPiecesTest, EveryShippedRoadIsWholeAndDryWithCoinsOnIt) {
    const std::string dir = std::string(ZORVIK_SOURCE_DIR) + "/content/bonus_run/";
    ContentErrors errors;
    std::optional<BonusRunData> data = BonusRunData::Load(dir + "bonus_run.json", errors);
    ASSERT_TRUE(data) << errors.Summary();
    RoadPieces::Register();
    LogCapture log;
    Scene scene;
    RuntimeLevelCreator& creator =
        scene.CreateGameObject("Creator").AddComponent<RuntimeLevelCreator>();
    creator.stagesInfo = ReadText(dir + "stages_info.json");
    // The level sample is a bare object with a LevelManager, made afresh under whatever parent the
    // caller passes.
    creator.sampleLevel = Template<LevelManager>([](Scene& s, Transform* parent) -> LevelManager& {
        return s.CreateGameObject("Level", parent).AddComponent<LevelManager>();
    });
    creator.finishPrefab = RoadPieces::FinishTemplate();
    scene.Start();
    for (const LevelData& level : data->levels) {
        LevelManager& built = creator.CreateLevel(level);
        // Three splines mean at least two joins, so the loop below cannot pass by having nothing
        // to compare.
        ASSERT_GE(built.splineList.size(), 3u) << level.levelID;
        float lowest = 0;
        for (std::size_t i = 1; i < built.splineList.size(); ++i) {
            const SplineComputer& a = *built.splineList[i - 1];
            const SplineComputer& b = *built.splineList[i];
            EXPECT_NEAR(glm::length(a.EvaluatePosition(1) - b.EvaluatePosition(0)), 0, 1e-3f)
                << "level " << level.levelID << " join " << i;
            EXPECT_NEAR(glm::length(a.Evaluate(1).forward - b.Evaluate(0).forward), 0, 1e-4f)
                << "level " << level.levelID << " join " << i;
            // Ten additions of 0.1 in double come to just under 1, so the last sample still lands
            // on the spline's end.
            for (double p = 0; p <= 1.0; p += 0.1)
                lowest = std::min(lowest, b.EvaluatePosition(p).y);
        }
        EXPECT_GE(lowest, -1e-3f) << level.levelID;
        const auto coins = built.GetComponentsInChildren<RoadCoin>();
        EXPECT_GE(coins.size(), 10u) << level.levelID;
        for (const MeshRenderer* renderer : built.GetComponentsInChildren<MeshRenderer>())
            EXPECT_GT(renderer->mesh->vertices.size(), 0u);
        // Removed at once, so the next level is built into a scene without this one.
        DestroyImmediate(built.gameObject);
    }
    // The capture has been open since before the scene existed, so an error logged while building
    // any level fails here even if its geometry is sound.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    StageResources::Clear();
}

TEST(RoadPiecesTest, CoinsSitOnTheDeckWithinTheRunnersReach) {
    for (const RoadPieces::Piece& piece : RoadPieces::Pieces()) {
        EXPECT_FALSE(piece.coins.empty()) << piece.name;
        for (const RoadPieces::CoinSpot& spot : piece.coins) {
            // The offset is signed, so the limit holds on both sides of the middle line.
            EXPECT_LE(std::abs(spot.across), 3.0f) << piece.name;
            EXPECT_GE(spot.along, 0.0f);
            EXPECT_LE(spot.along, 1.0f);
        }
        // Flat at both ends, so that any piece may follow any other.
        EXPECT_NEAR(piece.path.EvaluateForward(0).y, 0, 1e-4f) << piece.name;
        EXPECT_NEAR(piece.path.EvaluateForward(1).y, 0, 1e-4f) << piece.name;
    }
}

}  // namespace
}  // namespace zorvik
