// The sea's decorations: fitted to their authored sizes, moving on their own loops once their
// staggered start has come, and holding still while the game rests.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "game/scene/models/sea_decorations.h"
#include "game/util/auto_animation.h"
#include "game/util/bound_calculator.h"

namespace zorvik {
namespace {

class SeaDecorationsTest : public ::testing::Test {
protected:
    // Built before the scene starts, so the decorations are already there when Start runs. Each
    // test gets its own scene and set.
    void SetUp() override {
        set = SeaDecorations::Build(scene);
        scene.Start();
    }
    // Resting is a static switch that outlives the scene. Turning it off here keeps a test that
    // stopped halfway from freezing the ones after it.
    void TearDown() override { Time::SetResting(false); }
    void Wait(float seconds) { scene.Advance(seconds, 1.0f / 60); }

    Scene scene;
    SeaDecorations set;
};

TEST_F(SeaDecorationsTest, ModelsTakeTheirAuthoredSize) {
    ASSERT_NE(set.lighthouse, nullptr);
    // A turn about the vertical can swap width and depth, so the larger of the two is compared,
    // with slack for the turn itself.
    const Vec3 size = BoundCalculator::GetBounds(*set.lighthouse).Size();
    // Fitted 7 wide and deep, whichever is larger after its turn on the rock.
    EXPECT_NEAR(std::max(size.x, size.z), 7.0f, 1.5f);
    EXPECT_GT(size.y, std::max(size.x, size.z)) << "taller than wide, as a lighthouse is";
    ASSERT_EQ(set.buoys.size(), 3u);
    for (GameObject* buoy : set.buoys)
        EXPECT_NEAR(BoundCalculator::GetBounds(*buoy).Size().x, 1.05f, 0.25f);
    EXPECT_GE(set.gulls.size(), 2u);
    EXPECT_GE(set.clouds.size(), 2u);
}

TEST_F(SeaDecorationsTest, EverythingMovesOnceItsStaggeredStartHasCome) {
    // Long enough for the last staggered start, which the loop below confirms before any movement
    // is measured.
    Wait(1.6f);
    for (const AutoAnimation* motion : set.motions) EXPECT_TRUE(motion->isEnabled);
    std::vector<Vec3> before;
    std::vector<Quat> turnsBefore;
    for (const AutoAnimation* motion : set.motions) {
        before.push_back(motion->transform.Position());
        turnsBefore.push_back(motion->transform.Rotation());
    }
    Wait(1.0f);
    int moved = 0;
    for (std::size_t i = 0; i < set.motions.size(); ++i) {
        const Transform& t = set.motions[i]->transform;
        // Each comparison adds 0 or 1. A change of place or of turn is enough, so a decoration
        // that only rotates on the spot counts as moving.
        moved += !Approximately(t.Position(), before[i], 1e-3f) ||
                 !Approximately(t.Rotation(), turnsBefore[i], 0.05f);
    }
    EXPECT_EQ(moved, int(set.motions.size())) << "every decoration moves";
}

TEST_F(SeaDecorationsTest, BuoysBobAroundWhereTheyFloatAndGullsKeepTheirCircle) {
    // Read before any time is advanced, so it serves as the level the buoy should swing around.
    const Vec3 rest = set.buoys.front()->transform.Position();
    const Vec3 gull = set.gulls.front()->transform.GetChild(0)->Position();
    const Vec3 centre = set.gulls.front()->transform.Position();
    // Measured in the horizontal plane only, so a gull may rise and sink without failing the
    // check. The gull is the first child and its parent marks the centre.
    const float radius = glm::length(Vec2(gull.x - centre.x, gull.z - centre.z));
    float lowest = rest.y, highest = rest.y;
    // Six seconds, frame by frame: the swing has to reach both its extremes in that time, and
    // checking each frame also catches a brief drift sideways or off the circle.
    for (int i = 0; i < 60 * 6; ++i) {
        Wait(1.0f / 60);
        const Vec3 at = set.buoys.front()->transform.Position();
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        EXPECT_NEAR(at.x, rest.x, 1e-3f);
        const Vec3 now = set.gulls.front()->transform.GetChild(0)->Position();
        const Vec3 middle = set.gulls.front()->transform.Position();
        EXPECT_NEAR(glm::length(Vec2(now.x - middle.x, now.z - middle.z)), radius, 0.01f);
    }
    // Both directions are required, so a buoy that only rose from its starting height would fail.
    EXPECT_LT(lowest, rest.y - 0.1f);
    EXPECT_GT(highest, rest.y + 0.1f);
}

TEST_F(SeaDecorationsTest, DecorationHoldsStillWhileTheGameRests) {
    // By now the motions have started, as the test above shows at 1.6 seconds; otherwise standing
    // still would prove nothing.
    Wait(2.0f);
    Time::SetResting(true);
    std::vector<Vec3> held;
    for (const AutoAnimation* motion : set.motions) held.push_back(motion->transform.Position());
    Wait(1.0f);
    for (std::size_t i = 0; i < set.motions.size(); ++i)
        EXPECT_TRUE(Approximately(set.motions[i]->transform.Position(), held[i], 1e-5f));
    Time::SetResting(false);
    Wait(0.5f);
    int moved = 0;
    for (std::size_t i = 0; i < set.motions.size(); ++i)
        moved += !Approximately(set.motions[i]->transform.Position(), held[i], 1e-4f);
    // Only some need to have moved: positions alone are compared here, so a decoration that merely
    // turns would not show.
    EXPECT_GT(moved, 0);
}

}  // namespace
}  // namespace zorvik
