/*
 * Simulates starts of the game to check which quality is chosen, what it changes and what is
 * stored. Building a QualityScene is one start, and setting the dropdown's value stands for the
 * player's choice. The results are read from the light, the camera lens and several static
 * settings: the quality level, the physics defaults and the controller's current quality. The
 * store is opened for each fixture test and stays open while scenes come and go, which is how a
 * choice reaches the next start. Static settings outlive a scene, so tests set or restore the ones
 * they depend on.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/physics.h"
#include "engine/render/gpu_info.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/dropdown.h"
#include "game/feedback/graphic_quality_controller.h"
#include "game/feedback/performance_controller.h"

namespace zorvik {
namespace {

// One start of the game: the light, the game camera, the quality dropdown with its three options,
// the controller and the performance controller. The store outlives the starts.
struct QualityScene {
    Scene scene;
    Light* light = nullptr;
    VirtualCamera* camera = nullptr;
    Dropdown* dropdown = nullptr;

    // The quality controller is made first, to show that the performance controller still hears
    // the stored level.
    QualityScene() {
        GameObject& settings = scene.CreateGameObject("Settings");
        dropdown = &settings.AddComponent<Dropdown>();
        dropdown->AddOptions({"Low", "Mid", "High"});
        settings.AddComponent<GraphicQualityController>().dropdown = dropdown;
        light = &scene.CreateGameObject("Sun").AddComponent<Light>();
        camera = &scene.CreateGameObject("Game Camera").AddComponent<VirtualCamera>();
        PerformanceController& performance =
            scene.CreateGameObject("Performance").AddComponent<PerformanceController>();
        performance.light = light;
        performance.mainCamera = camera;
        // Start and one frame run inside the constructor, so a test can read the applied settings
        // as soon as the object exists.
        scene.Start();
        scene.Step(1.0f / 60);
    }
};

class GraphicsQualityTest : public ::testing::Test {
protected:
    void SetUp() override { Store::OpenInMemory(); }
    // The quality level is static and would carry over into the next test, so it goes back to 2,
    // the level that belongs to Mid.
    void TearDown() override {
        Store::Close();
        QualitySettings::SetQualityLevel(2);
    }
};

TEST_F(GraphicsQualityTest, TheFirstStartShowsMidWithHardShadows) {
    // The renderer name decides the default on a first start, so a name that is no software
    // rasteriser is set here instead of relying on what an earlier test left.
    GpuInfo::Set("A graphics card");
    QualityScene game;
    EXPECT_EQ(game.dropdown->Value(), 1);
    EXPECT_EQ(game.light->shadows, LightShadows::Hard);
    EXPECT_FLOAT_EQ(game.camera->lens.farClipPlane, 150);
    // Quality levels run one above the dropdown's options: option 1 (Mid) gives level 2, and level
    // 0 belongs to no option.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(GraphicQualityController::graphicQuality, GraphicQuality::Mid);
    EXPECT_FALSE(PlayerPrefs::HasKey("Quality")) << "reading the default stores nothing";
}

TEST_F(GraphicsQualityTest, OnASoftwareRasteriserTheFirstStartIsLowButAChoiceStands) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // The first and the last name both contain LLVM, yet one is software and the other a real
    // card, so that word alone cannot decide.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GpuInfo::IsSoftwareName(c.renderer), c.software) << c.renderer;
    GpuInfo::Set("llvmpipe (LLVM 15.0.6, 256 bits)");
    {
        // The block ends this start before the next one begins; the store stays open across both.
        QualityScene game;
        EXPECT_EQ(game.dropdown->Value(), 0);
        EXPECT_EQ(game.light->shadows, LightShadows::None);
        EXPECT_EQ(GraphicQualityController::graphicQuality, GraphicQuality::Low);
        EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));
    }
    // The choice is written straight to the store while the renderer is still llvmpipe, so High
    // can come from the stored value but not from the software default, which is Low.
    PlayerPrefs::SetInt("Quality", int(GraphicQuality::High));
    {
        QualityScene game;
        EXPECT_EQ(GraphicQualityController::graphicQuality, GraphicQuality::High)
            << "the player's own choice";
    }
    // The renderer name is static too and is not reset by TearDown.
    GpuInfo::Set("");
}

TEST_F(GraphicsQualityTest, EachChoiceAppliesItsColumnAndIsStored) {
    struct Column {
        int option;
        LightShadows shadows;
        float farClip;
        int level, iterations;
        float contactOffset;
    };
    // The options are tried in the order 0, 2, 1, so each row asks for a different option than the
    // row before it.
    const Column columns[] = {
        {0, LightShadows::None, 100, 1, 3, 0.05f},
        {2, LightShadows::Soft, 200, 3, 6, 0.01f},
        {1, LightShadows::Hard, 150, 2, 6, 0.01f},
    };
    QualityScene game;
    for (const Column& c : columns) {
        game.dropdown->SetValue(c.option);
        EXPECT_EQ(game.light->shadows, c.shadows) << "option " << c.option;
        EXPECT_FLOAT_EQ(game.camera->lens.farClipPlane, c.farClip);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(Physics::defaultSolverIterations, c.iterations);
        EXPECT_FLOAT_EQ(Physics::defaultContactOffset, c.contactOffset);
        EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), c.option);
        EXPECT_EQ(int(GraphicQualityController::graphicQuality), c.option);
    }
}

TEST_F(GraphicsQualityTest, ARestartAppliesTheStoredChoiceWithoutAnyAction) {
    {
        QualityScene first;
        first.dropdown->SetValue(2);
    }
    // Level 0 belongs to no option, so finding level 3 below shows that the second start applied
    // the stored choice rather than inheriting the level from the first.
    QualitySettings::SetQualityLevel(0);
    QualityScene second;
    EXPECT_EQ(second.dropdown->Value(), 2);
    EXPECT_EQ(second.light->shadows, LightShadows::Soft);
    EXPECT_FLOAT_EQ(second.camera->lens.farClipPlane, 200);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST_F(GraphicsQualityTest, AStoredValueOutsideTheLevelsIsShownAndAppliesNothing) {
    // The options end at 2, so 7 matches no quality. The dropdown still shows 7, while the light,
    // the lens and the level 0 set on the next line stay as they were.
    PlayerPrefs::SetInt("Quality", 7);
    QualitySettings::SetQualityLevel(0);
    QualityScene game;
    EXPECT_EQ(game.dropdown->Value(), 7);
    EXPECT_EQ(game.light->shadows, LightShadows::Soft) << "the light keeps its own setting";
    EXPECT_FLOAT_EQ(game.camera->lens.farClipPlane, LensSettings().farClipPlane);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST(QualityLevelsTest, LevelsCostMoreAsTheyRise) {
    const auto& levels = QualitySettings::Levels();
    ASSERT_EQ(levels.size(), 4u);
    // Neighbouring levels may share a shadow resolution or an anti-aliasing setting, but the
    // particle scale must rise strictly from one level to the next.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].shadowResolution, levels[i - 1].shadowResolution);
        EXPECT_GE(levels[i].antiAliasing, levels[i - 1].antiAliasing);
        EXPECT_GT(levels[i].particleScale, levels[i - 1].particleScale);
    }
    QualitySettings::SetQualityLevel(1);
    EXPECT_FLOAT_EQ(ParticleSystem::QualityScale(), levels[1].particleScale);
    // With four levels the highest index is 3, so 99 ends there.
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3) << "clamped to the table";
    // This test has no fixture to restore the level, so it does so itself.
    QualitySettings::SetQualityLevel(2);
}

}  // namespace
}  // namespace zorvik
