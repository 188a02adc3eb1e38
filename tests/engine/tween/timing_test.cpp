// When a tween moves, starts, ends and reads its start value; game time against real time.

#include "tween_fixture.h"

namespace zorvik {
namespace {

using TimingTest = TweenTest;

// Checks both sides of the end: after 0.49 s the linear move is at 49/50 of the way, 9.8, and no
// callback has run. 0.02 s later it has stopped exactly on 10.
TEST_F(TimingTest, HalfSecondMoveIsNotDoneAt049AndDoneAt051) {
    Tween move = tween::Move(block.transform, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    move.OnComplete(Note("complete"));
    Run(0.49f);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_NEAR(Position().x, 9.8f, 1e-3f);
    EXPECT_TRUE(log.empty());
    Run(0.02f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(move.IsComplete());
    EXPECT_FLOAT_EQ(Position().x, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
}

TEST_F(TimingTest, DefaultEaseIsOutQuadAndValuesFollowElapsedTimeNotFrameCount) {
    tween::Move(block.transform, {8, 0, 0}, 1.0f);
    // One long frame and many short ones land on the same value.
    scene.Step(0.25f);
    // OutQuad is 1 - (1 - t)², so a quarter of the time gives 0.4375 of the way, or 3.5 of 8. Half
    // the time, reached below through many frames, gives 0.75, or 6.
    EXPECT_NEAR(Position().x, 8.0f * ease::OutQuad(0.25f), 1e-4f);
    Run(0.25f);
    EXPECT_NEAR(Position().x, 8.0f * ease::OutQuad(0.5f), 1e-4f);
}

TEST_F(TimingTest, StartValueIsReadAfterTheDelayNotWhenTheTweenIsMade) {
    Tween move = tween::Move(block.transform, {10, 0, 0}, 1.0f).SetDelay(0.5f);
    move.SetEase(Ease::Linear).OnStart(Note("start"));
    Run(0.3f);
    EXPECT_EQ(Position(), Vec3(0, 0, 0)) << "nothing moves during the delay";
    EXPECT_TRUE(log.empty());
    // Moves the block by hand while the tween waits. This must be neither overwritten during the
    // delay nor ignored when the tween starts.
    block.transform.SetPosition({5, 0, 0});
    Run(0.19f);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(Position().x, 5.0f);
    Run(0.11f);  // 0.1 s into the tween
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // A tenth of the way from 5 to 10. A start value read when the tween was made would give 1
    // here.
    EXPECT_NEAR(Position().x, 5.5f, 1e-3f);
    // The elapsed time does not include the delay: 0.6 s have gone by, but 0.1 s is reported.
    EXPECT_NEAR(move.Elapsed(), 0.1f, 1e-3f);
}

TEST_F(TimingTest, ZeroDurationTweenAndZeroDelayedCallCompleteOnTheNextUpdate) {
    Tween jump = tween::Move(block.transform, {3, 0, 0}, 0.0f).OnComplete(Note("tween"));
    tween::DelayedCall(0.0f, Note("call"));
    // Making a tween changes nothing by itself, even with zero duration; the first write comes
    // with the next step.
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_TRUE(jump.IsActive());
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(Position().x, 3.0f);
    // Tweens that end in the same update call back in the order in which they were made.
    EXPECT_EQ(log, (std::vector<std::string>{"tween", "call"}));
    EXPECT_TRUE(jump.IsComplete());
}

TEST_F(TimingTest, TweenMadeInACallbackWaitsForTheNextUpdate) {
    // Lies outside the 0 to 1 range of the tween, so that even a write of its start value would be
    // noticed.
    float value = -1;
    Tween inner;
    tween::DelayedCall(
        0.1f, [&] { inner = tween::Value(0.0f, 1.0f, 0.0f, [&](float v) { value = v; }); });
    // The call falls due at the end of this run. If the scheduler also updated tweens added during
    // its pass, the inner one would be finished already.
    Run(0.1f);
    ASSERT_TRUE(inner.IsActive());
    EXPECT_EQ(value, -1.0f) << "made during this update, it has not moved yet";
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(inner.IsComplete());
}

TEST_F(TimingTest, TimeScaleZeroHoldsGameTimeTweensAndCallsButNotRealTimeOnes) {
    float game = 0;
    float real = 0;
    tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaled();
    tween::DelayedCall(0.5f, Note("game call"));
    // The last argument puts the call on real time, as SetUnscaled does for the tween above.
    tween::DelayedCall(0.5f, Note("real call"), true);
    Tween delayed = tween::Move(block.transform, {1, 0, 0}, 0.1f).SetDelay(0.2f);

    Run(0.25f);
    EXPECT_NEAR(game, 0.25f, 1e-3f);
    Time::SetTimeScale(0.0f);
    // Real time reaches 2.25 s while game time stays at 0.25. Only the unscaled tween and call can
    // finish, and the frozen ones still count as playing.
    Run(2.0f);
    EXPECT_NEAR(game, 0.25f, 1e-3f) << "frozen";
    EXPECT_EQ(real, 1.0f) << "runs on";
    EXPECT_EQ(log, (std::vector<std::string>{"real call"}));
    EXPECT_TRUE(delayed.IsPlaying());
    // The 0.2 s delay was over at 0.25 s and half of the 0.1 s move was done, so the block stands
    // at OutQuad(0.5) = 0.75.
    EXPECT_NEAR(Position().x, ease::OutQuad(0.5f), 1e-3f) << "its delay elapsed before the freeze";

    Time::SetTimeScale(1.0f);
    // Game time goes on from 0.25 to 0.51 s without catching up on the freeze, just enough for the
    // game call at 0.5.
    Run(0.26f);
    EXPECT_EQ(log, (std::vector<std::string>{"real call", "game call"}));
    EXPECT_NEAR(game, 0.51f, 1e-3f);
}

TEST_F(TimingTest, DelayDoesNotElapseWhileTimeScaleIsZero) {
    Time::SetTimeScale(0.0f);
    Tween call = tween::DelayedCall(0.1f, Note("call"));
    Run(1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(call.IsPlaying());
    Time::SetTimeScale(0.5f);
    Run(0.19f);
    EXPECT_TRUE(log.empty()) << "0.095 s of game time";
    // 0.21 s of real time at half speed is 0.105 s of game time, just past the 0.1 s of the call.
    Run(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"call"}));
}

TEST_F(TimingTest, PausedTweenKeepsItsPlaceAndGoesOnWhenPlayed) {
    Tween move = tween::Move(block.transform, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    move.Pause();
    EXPECT_TRUE(move.IsPaused());
    EXPECT_FALSE(move.IsPlaying());
    Run(3.0f);
    EXPECT_NEAR(Position().x, 0.5f, 1e-3f);
    move.TogglePause();
    // Adds up to 0.99 s of playing time. The three paused seconds must not count, or the move
    // would end on the first frame after the pause.
    Run(0.49f);
    EXPECT_NEAR(Position().x, 0.99f, 1e-3f);
    EXPECT_TRUE(move.IsPlaying());
    Run(0.02f);
    EXPECT_TRUE(move.IsComplete());
}

TEST_F(TimingTest, RestartAndCompleteOfAKeptTween) {
    Tween move = tween::Move(block.transform, {4, 0, 0}, 1.0f).SetAutoKill(false);
    move.OnComplete(Note("complete")).OnKill(Note("kill"));
    // Called before any update, so the tween has not started. It still has to read its start value
    // on the way to the end, because Restart goes back to it below.
    move.Complete();
    EXPECT_EQ(Position().x, 4.0f) << "Complete jumps to the end at once";
    EXPECT_TRUE(move.IsComplete());
    EXPECT_TRUE(move.IsActive()) << "kept after completing";
    // A kept tween stays idle after completing. Completing again on each update would add entries
    // to the log checked further down.
    Run(0.5f);
    EXPECT_EQ(Position().x, 4.0f);

    move.Restart();
    EXPECT_EQ(Position().x, 0.0f) << "back to the start value it read";
    EXPECT_TRUE(move.IsPlaying());
    Run(1.01f);
    // One entry for Complete and one for the replay. OnKill is missing because a kept tween is not
    // killed by finishing, only by the call to Kill that follows.
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "complete"}));
    move.Kill();
    EXPECT_EQ(log.back(), "kill");
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TimingTest, QueriesReportDurationElapsedAndDelay) {
    Tween move = tween::Move(block.transform, {1, 0, 0}, 0.4f).SetDelay(0.2f).SetLoops(3);
    EXPECT_FLOAT_EQ(move.Duration(), 0.4f);
    // Three passes of 0.4 s; the delay is reported on its own and is not part of the duration.
    EXPECT_FLOAT_EQ(move.Duration(true), 1.2f);
    EXPECT_FLOAT_EQ(move.Delay(), 0.2f);
    Run(0.7f);  // 0.5 s played: one pass and a quarter
    // 0.7 s less the 0.2 s delay. Without loops counted, Elapsed gives the place within the
    // current pass: 0.5 - 0.4 = 0.1.
    EXPECT_NEAR(move.Elapsed(), 0.5f, 1e-3f);
    EXPECT_NEAR(move.Elapsed(false), 0.1f, 1e-3f);
    EXPECT_EQ(move.CompletedLoops(), 1);
    Tween endless = tween::Move(block.transform, {1, 0, 0}, 0.4f).SetLoops(-1);
    EXPECT_TRUE(std::isinf(endless.Duration(true)));
}

}  // namespace
}  // namespace zorvik
