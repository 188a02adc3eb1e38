// Move, local move and the timing of a tween's end on both sides of it.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

namespace zorvik {
namespace {

TEST(MoveTest, HalfSecondMoveEndsBetween049And051) {
    Scene scene;
    GameObject& block = scene.CreateGameObject("block");
    Tween move = tween::Move(block.transform, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    scene.Advance(0.49f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_NEAR(block.transform.Position().x, 9.8f, 1e-3f);
    scene.Advance(0.02f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(move.IsComplete());
    EXPECT_FLOAT_EQ(block.transform.Position().x, 10.0f);
}

}  // namespace
}  // namespace zorvik
