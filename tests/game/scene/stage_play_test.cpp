#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/services/haptics_service.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/puzzle/dock.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/scene/models/stage_preview.h"

namespace zorvik {
namespace {

// The playable stage, headless: the game's own cameras, colliders and input system, no drawing.
class StagePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Input::Reset();
        HapticsService::Clear();
        Screen::Set(540, 960);
        // The sample stage, whatever content/ holds: the tests know its layout.
        setenv("ZORVIK_CONTENT_DIR", "/nonexistent-zorvik-content", 1);
        LogCapture quiet;
        input = &scene.System<InputSystem>();
        StagePreview::Build(scene);
        scene.Start();
        manager = GameManager::Instance;
        ASSERT_NE(manager, nullptr);
        // The ship sails in during the menu; play starts two seconds after it arrives.
        for (int i = 0; i < 60 * 12 && manager->CurrentGameState() != GameState::Gameplay; ++i)
            scene.Step(1.0f / 60);
        ASSERT_EQ(manager->CurrentGameState(), GameState::Gameplay);
        scene.Advance(1.2f);  // the blend to the game camera is over
    }
    void TearDown() override {
        unsetenv("ZORVIK_CONTENT_DIR");
        Input::Reset();
        Store::Close();
    }

    GridController& Grid() const {
        return *manager->gameplayController->levelController->levelLoader->activeShip->grid;
    }
    Dock& TheDock() const {
        return *manager->gameplayController->levelController->levelLoader->dock;
    }

    GameBlock* FirstBlock(bool movable) const {
        for (const GridBlockPtr& block : Grid().gridBlocks)
            if (block->type == BlockType::Playable && !block->isBoxed &&
                Grid().CanMoveOut(*block) == movable && block->gameBlock)
                return block->gameBlock.Get();
        return nullptr;
    }
    // Where the block's top shows on screen through the main camera.
    Vec2 OnScreen(const GameBlock& block) const {
        const Vec3 top = block.transform.TransformPoint({0, 0.4f, 0.5f});
        return Vec2(Camera::Main()->WorldToScreenPoint(top));
    }
    void Frame(std::initializer_list<std::pair<bool, Vec2>> presses) {
        Input::BeginFrame();
        for (const auto& [down, at] : presses) {
            if (down) {
                Input::PointerDown(0, at);
            } else {
                Input::PointerUp(0, at);
            }
        }
        scene.Step(1.0f / 60);
        Input::BeginFrame();  // as the platform does before the next frame
    }

    Scene scene;
    InputSystem* input = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(StagePlayTest, ThePointerOverABlockHitsThatBlockThroughTheGameCamera) {
    int checked = 0;
    for (const GridBlockPtr& block : Grid().gridBlocks) {
        GameBlock* model = block->gameBlock.Get();
        if (!model || !Grid().CanMoveOut(*block)) continue;  // only top blocks are fully in view
        BoxCollider* hit = InputSystem::ColliderAt(OnScreen(*model));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetComponent<GameBlock>(), model);
        ++checked;
    }
    EXPECT_GT(checked, 2);
}

TEST_F(StagePlayTest, APressOnABlockReleasedElsewhereSendsItToTheDock) {
    GameBlock* block = FirstBlock(true);
    ASSERT_NE(block, nullptr);
    const GridBlockPtr taken = block->gridBlock;
    Frame({{true, OnScreen(*block)}});
    Frame({{false, {10, 10}}});
    EXPECT_FALSE(TheDock().dockSlots[0].isEmpty);
    EXPECT_EQ(TheDock().dockSlots[0].gridBlock, taken);
    EXPECT_EQ(HapticsService::Count(HapticType::LightImpact), 1);
    scene.Advance(0.6f);
    EXPECT_LT(glm::length(block->transform.Position() - TheDock().RestingPosition(0)), 0.05f)
        << "the block has jumped into its slot";
}

TEST_F(StagePlayTest, ABlockedBlockShakesAndStaysInTheGrid) {
    // In the sample stage a second layer covers the far cell of some floor dominoes; their near
    // cell still shows, and a tap there reaches the covered block.
    GameBlock* block = nullptr;
    Vec2 at{0, 0};
    for (const GridBlockPtr& candidate : Grid().gridBlocks) {
        GameBlock* model = candidate->gameBlock.Get();
        if (!model || Grid().CanMoveOut(*candidate)) continue;
        for (float along : {-0.2f, 0.0f, 0.2f}) {
            const Vec2 point = Vec2(Camera::Main()->WorldToScreenPoint(
                model->transform.TransformPoint({0, 0.4f, along})));
            if (InputSystem::ColliderAt(point) == model->collider) {
                block = model;
                at = point;
            }
        }
        if (block) break;
    }
    ASSERT_NE(block, nullptr) << "a covered block shows one of its cells";
    const int before = HapticsService::Count(HapticType::MediumImpact);
    Frame({{true, at}, {false, at}});
    EXPECT_TRUE(TheDock().dockSlots[0].isEmpty);
    EXPECT_TRUE(block->IsActive()) << "still in the grid";
    // The body hops up and back; the haptic comes at the top of the hop.
    scene.Advance(0.3f);
    EXPECT_EQ(HapticsService::Count(HapticType::MediumImpact), before + 1);
    EXPECT_EQ(HapticsService::Count(HapticType::LightImpact), 0) << "nothing left the grid";
}

}  // namespace
}  // namespace zorvik
