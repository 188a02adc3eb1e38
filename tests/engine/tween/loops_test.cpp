// Looping tweens: restart, back and forth, incremental and endless, and where each one ends.

#include "tween_fixture.h"

namespace zorvik {
namespace {

using LoopsTest = TweenTest;

// One row of the table below. `atQuarterOfPass2` holds only for the 0.2 s pass and the 0.25 s
// first run in the test body, so those numbers have to change together.
struct LoopCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // ASCII letters, digits or underscores.
    const char* name;
    // Must be a finite count: the test works out its running time from it, and -1 would give a
    // negative one.
    int loops;
    LoopType type;
    float atQuarterOfPass2;  // 1.25 passes in
    float atEnd;
};

class LoopEnds : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(LoopEnds, ValueMidwayThroughTheSecondPassAndAtTheEnd) {
    const LoopCase c = GetParam();
    float value = 0;
    int steps = 0;
    Tween t = tween::Value(0.0f, 1.0f, 0.2f, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; });
    Run(0.25f);
    EXPECT_NEAR(value, c.atQuarterOfPass2, 1e-3f);
    // Runs what is left plus a small margin. With three loops that is 0.6 - 0.25 + 0.01 = 0.36 s,
    // which stops at 0.61 s, just after the end.
    Run(0.2f * float(c.loops) - 0.25f + 0.01f);
    EXPECT_NEAR(value, c.atEnd, 1e-4f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(steps, c.loops);
}

// A quarter into pass two, Restart is at 0.25 again, Yoyo is on its way down at 1 - 0.25 = 0.75,
// and Incremental has added a whole pass for 1.25. An even number of Yoyo passes ends at the start
// value, an odd number at the end value.
INSTANTIATE_TEST_SUITE_P(
    Types, LoopEnds,
    testing::Values(LoopCase{"Restart3", 3, LoopType::Restart, 0.25f, 1.0f},
                    LoopCase{"YoyoEvenEndsAtStart", 4, LoopType::Yoyo, 0.75f, 0.0f},
                    LoopCase{"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, 0.75f, 1.0f},
                    LoopCase{"Incremental3", 3, LoopType::Incremental, 1.25f, 3.0f}),
    [](const testing::TestParamInfo<LoopCase>& test) { return test.param.name; });

TEST_F(LoopsTest, TimingGaugeShineBlinksFourPassesBackAndForth) {
    // 1 -> 0.7 -> 1 -> 0.7 -> 1 in 0.2 s passes.
    Rgba shine = Rgba::White();
    // The block only serves as the target to kill by; the colour lives in the local `shine` and is
    // reached through the getter and setter. The local has to outlive the tween, which is over by
    // the last Run.
    tween::Fade(
        TweenTarget(block), [&] { return shine; }, [&](Rgba c) { shine = c; }, 0.7f, 0.2f)
        .SetLoops(4, LoopType::Yoyo)
        .SetEase(Ease::Linear);
    std::vector<float> turns;
    Run(0.2f);
    turns.push_back(shine.a);
    Run(0.2f);
    turns.push_back(shine.a);
    Run(0.2f);
    turns.push_back(shine.a);
    // The extra 0.01 s goes past the end at 0.8 s, where the exact start value is written. That is
    // why the last turn is compared exactly and the earlier ones with a tolerance.
    Run(0.21f);
    turns.push_back(shine.a);
    ASSERT_EQ(turns.size(), 4u);
    EXPECT_NEAR(turns[0], 0.7f, 1e-3f);
    EXPECT_NEAR(turns[1], 1.0f, 1e-3f);
    EXPECT_NEAR(turns[2], 0.7f, 1e-3f);
    EXPECT_EQ(turns[3], 1.0f);
    EXPECT_EQ(shine.r, 1.0f);
}

TEST_F(LoopsTest, EndlessYoyoSwingsUntilKilledAndCountsItsPasses) {
    float angle = 0;
    Tween swing = tween::Value(-60.0f, 60.0f, 2.25f, [&](float v) { angle = v; })
                      .SetEase(Ease::InOutSine)
                      .SetLoops(-1, LoopType::Yoyo);
    Run(2.25f * 7 + 0.01f);  // seven passes: back at the far end, turning
    EXPECT_TRUE(swing.IsPlaying());
    EXPECT_EQ(swing.CompletedLoops(), 7);
    // Seven is odd, so the value is at the far end. The ease is almost flat there, and 0.01 s past
    // the turn costs less than 0.01 degrees.
    EXPECT_NEAR(angle, 60.0f, 0.05f);
    Run(2.25f / 2);
    // The ease is steepest at the middle, about 84 degrees per second, so the same 0.01 s now
    // shifts the angle by nearly a degree; hence the wide tolerance.
    EXPECT_NEAR(angle, 0.0f, 1.0f) << "halfway back";
    swing.Kill();
    const float held = angle;
    Run(1.0f);
    EXPECT_EQ(angle, held);
    EXPECT_FALSE(swing.IsActive());
    EXPECT_FALSE(swing.IsComplete());
}

TEST_F(LoopsTest, OneLongFrameFiresEveryStepCompleteOnce) {
    int steps = 0;
    Tween t = tween::Move(block.transform, {1, 0, 0}, 0.1f)
                  .SetLoops(5)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete(Note("complete"));
    // One step covers all five 0.1 s passes and more. Each pass that went by has to be reported,
    // not just the one the frame ends in.
    scene.Step(3.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(Position().x, 1.0f);
}

TEST_F(LoopsTest, IncrementalMovesAndEndlessRestartedMovesKeepGoing) {
    tween::Move(block.transform, {0, 0, 1}, 0.5f)
        .SetRelative()
        .SetLoops(4, LoopType::Incremental)
        .SetEase(Ease::Linear);
    // Each pass starts where the last one ended, so four relative moves of 1 add up to 4.
    Run(2.01f);
    EXPECT_TRUE(Approximately(Position(), {0, 0, 4}));

    GameObject& other = scene.CreateGameObject("other");
    Tween endless =
        tween::LocalMove(other.transform, {2, 0, 0}, 0.5f).SetLoops(-1).SetEase(Ease::Linear);
    // 10.25 s is twenty and a half passes, which leaves the object halfway to 2.
    Run(10.25f);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_NEAR(other.transform.LocalPosition().x, 1.0f, 1e-2f);
    // Completing an endless tween ends it with the pass it is in.
    endless.Complete();
    EXPECT_EQ(other.transform.LocalPosition().x, 2.0f);
    EXPECT_TRUE(endless.IsComplete());
}

// Any frame has room for endless passes of no length, so looping until time runs out would not
// return. The tween counts one pass and ends.
TEST_F(LoopsTest, ZeroDurationWithEndlessLoopsCompletesInsteadOfSpinning) {
    int steps = 0;
    Tween t =
        tween::Move(block.transform, {1, 0, 0}, 0.0f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Run(0.1f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace zorvik
