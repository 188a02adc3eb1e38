// Sequences: how steps are laid out in time, when each starts, and callbacks firing once per pass.

#include "tween_fixture.h"

namespace zorvik {
namespace {

using SequenceTest = TweenTest;
using Log = std::vector<std::string>;

// The two moves fill 0 to 0.25 s, "closed" falls at 0.25, the interval lasts until 0.75 and the
// scale until 0.95. Inserted steps are placed by absolute time and do not move the end, so the
// appended steps alone decide the duration.
TEST_F(SequenceTest, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    GameObject& left = scene.CreateGameObject("left");
    GameObject& right = scene.CreateGameObject("right");
    Sequence s = tween::MakeSequence();
    s.Append(tween::Move(left.transform, {1, 0, 0}, 0.25f).OnStart(Note("left")))
        .Join(tween::Move(right.transform, {-1, 0, 0}, 0.25f).OnStart(Note("right")))
        .AppendCallback(Note("closed"))
        .AppendInterval(0.5f)
        .Append(tween::Scale(block.transform, 2.0f, 0.2f).OnStart(Note("scale")))
        .Insert(0.1f, tween::DelayedCall(0.0f, Note("inserted")))
        .InsertCallback(0.6f, Note("at 0.6"));
    s.OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.95f);

    Run(0.05f);
    EXPECT_EQ(log, (Log{"left", "right"}));
    // At 0.11 s: the inserted call has no length of its own and fires as soon as 0.1 s is passed,
    // in the middle of both moves.
    Run(0.06f);
    EXPECT_EQ(log, (Log{"left", "right", "inserted"}));
    Run(0.13f);  // 0.24 s
    EXPECT_EQ(log.size(), 3u);
    Run(0.02f);
    EXPECT_EQ(log.back(), "closed");
    EXPECT_TRUE(Approximately(left.transform.Position(), {1, 0, 0}));
    EXPECT_TRUE(Approximately(right.transform.Position(), {-1, 0, 0}));
    Run(0.48f);  // 0.74 s: inside the interval
    EXPECT_EQ(log, (Log{"left", "right", "inserted", "closed", "at 0.6"}));
    // At 0.76 s. The scale's OnStart tells when its turn came, not when it was built, and so shows
    // that the interval really held it back.
    Run(0.02f);
    EXPECT_EQ(log.back(), "scale");
    // The runs add up to 0.95 s, the whole duration without a margin, so arriving at the end has
    // to count as finishing.
    Run(0.19f);
    EXPECT_EQ(log.back(), "done");
    EXPECT_EQ(block.transform.LocalScale(), Vec3(2));
    EXPECT_TRUE(s.IsComplete());
}

// Had the second move read its start while the sequence was being built, it would run from the
// origin to (0, 1, 0) and lose the 0.5 gained in z by the first.
TEST_F(SequenceTest, EachStepReadsItsStartValueWhenItsTurnComes) {
    Sequence s = tween::MakeSequence();
    s.Append(tween::Move(block.transform, {0, 0, 0.5f}, 0.2f).SetRelative())
        .Append(tween::Move(block.transform, {0, 1, 0}, 0.2f).SetRelative());
    Run(0.41f);
    EXPECT_TRUE(Approximately(Position(), {0, 1, 0.5f})) << Position();
}

TEST_F(SequenceTest, OneHugeFrameFiresEveryCallbackOnceInOrderForEveryPass) {
    Sequence s = tween::MakeSequence();
    s.AppendCallback(Note("a"))
        .AppendInterval(0.1f)
        .AppendCallback(Note("b"))
        .AppendInterval(0.1f)
        .AppendCallback(Note("c"))
        .SetLoops(2)
        .OnStepComplete(Note("pass"))
        .OnComplete(Note("done"));
    // Both 0.2 s passes fit in this one step. The callbacks of the two passes run first, in
    // timeline order, and only then are the passes reported, followed by the completion.
    scene.Step(5.0f);
    EXPECT_EQ(log, (Log{"a", "b", "c", "a", "b", "c", "pass", "pass", "done"}));
    // The log stays at nine entries: a finished sequence does not fire anything again.
    Run(1.0f);
    EXPECT_EQ(log.size(), 9u);
}

TEST_F(SequenceTest, CallbackAtTheVeryEndFiresOnceAndIntervalOnlySequencesStillEnd) {
    Sequence s = tween::MakeSequence();
    s.Append(tween::Move(block.transform, {1, 0, 0}, 0.2f)).AppendCallback(Note("end"));
    // Stops right on the callback's time, which is also the end of the sequence. The second run
    // goes past it, so firing both on reaching the end and on finishing would log it twice.
    Run(0.2f);
    Run(0.2f);
    EXPECT_EQ(log, (Log{"end"}));

    // There is no tween in this one to say when it is over; the length of the interval alone has
    // to end it.
    Sequence wait = tween::MakeSequence();
    wait.AppendInterval(0.3f).OnComplete(Note("waited"));
    Run(0.29f);
    EXPECT_EQ(log.size(), 1u);
    Run(0.02f);
    EXPECT_EQ(log.back(), "waited");
}

// Each prepend shifts everything already there. "was first" moves from 0 to 0.2 and then to 0.3 s,
// while the delayed call fills 0.1 to 0.3 and fires at its end. Both are due at 0.3 s, and
// timeline order puts the prepended one first.
TEST_F(SequenceTest, PrependAndPrependIntervalPushTheRestBack) {
    Sequence s = tween::MakeSequence();
    s.AppendCallback(Note("was first"))
        .Prepend(tween::DelayedCall(0.2f, Note("prepended")))
        .PrependInterval(0.1f);
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f);
    Run(0.29f);
    EXPECT_TRUE(log.empty());
    Run(0.02f);
    EXPECT_EQ(log, (Log{"prepended", "was first"}));
}

TEST_F(SequenceTest, NestedSequencesAndDelaysOfSteps) {
    Sequence inner = tween::MakeSequence();
    inner.AppendCallback(Note("inner start"))
        .Append(tween::Move(block.transform, {1, 0, 0}, 0.2f))
        .AppendCallback(Note("inner end"));
    Sequence outer = tween::MakeSequence();
    outer.Append(tween::DelayedCall(0.1f, Note("first")))
        .Append(inner)
        .Append(tween::Scale(block.transform, 3.0f, 0.1f).SetDelay(0.1f))
        .AppendCallback(Note("outer end"));
    // The call takes 0.1 s, the inner sequence 0.2, and the scale 0.1 of delay plus 0.1 of
    // movement. A step's delay is part of the room it takes.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.5f);
    Run(0.11f);
    EXPECT_EQ(log, (Log{"first", "inner start"}));
    // At 0.31 s the scale's slot has begun at 0.3, but its delay lasts until 0.4.
    Run(0.2f);
    EXPECT_EQ(log, (Log{"first", "inner start", "inner end"}));
    EXPECT_EQ(block.transform.LocalScale(), Vec3(1)) << "the scale waits out its own delay";
    Run(0.2f);
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_EQ(block.transform.LocalScale(), Vec3(3));
    // The inner sequence ran through all its steps, but it ends by being released with the outer
    // one, so its handle reports inactive and not complete.
    EXPECT_TRUE(inner.IsComplete() == false && !inner.IsActive()) << "it died with its sequence";
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValues) {
    std::vector<float> xs;
    Sequence s = tween::MakeSequence();
    s.Append(tween::Move(block.transform, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Append(tween::Move(block.transform, {1, 1, 0}, 0.2f).SetEase(Ease::Linear))
        .SetLoops(3);
    Run(0.5f);  // 0.1 s into the second pass
    // Half of the first move again, from the start values kept from the first pass. Reading them
    // anew would start at (1, 1, 0) and give (1, 0.5, 0) here.
    EXPECT_TRUE(Approximately(Position(), {0.5f, 0, 0})) << Position();
    Run(0.71f);
    EXPECT_TRUE(Approximately(Position(), {1, 1, 0}));
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, YoyoLoopsRunTheTimelineBackwardsAndFireCallbacksEveryPass) {
    Sequence s = tween::MakeSequence();
    s.Append(tween::Move(block.transform, {2, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendCallback(Note("middle"))
        .Append(tween::Move(block.transform, {2, 2, 0}, 0.2f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Run(0.5f);  // 0.1 s back from the end
    // 0.1 s back from 0.4 is 0.3 on the timeline, halfway through the second move. The callback at
    // 0.2 has not been crossed again yet, so it is still logged once.
    EXPECT_TRUE(Approximately(Position(), {2, 1, 0})) << Position();
    EXPECT_EQ(log, (Log{"middle"}));
    Run(0.2f);  // 0.3 s back: inside the first move
    // Now at 0.1 on the timeline, with the callback crossed on the way back. The second move has
    // to be wound back fully to its start before the first takes over, or y would not return to 0.
    EXPECT_TRUE(Approximately(Position(), {1, 0, 0})) << Position();
    EXPECT_EQ(log, (Log{"middle", "middle"}));
    Run(0.11f);
    EXPECT_TRUE(Approximately(Position(), {0, 0, 0}));
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, NestedSequenceIsWoundBackByABackwardPass) {
    Sequence inner = tween::MakeSequence();
    inner.Append(tween::Move(block.transform, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Append(tween::Move(block.transform, {1, 1, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendCallback(Note("inner end"));
    Sequence outer = tween::MakeSequence();
    outer.AppendInterval(0.1f).Append(inner).SetLoops(2, LoopType::Yoyo);
    // The interval and the inner 0.4 s make a pass of 0.5 s, so this stops at the turn. From here
    // the inner sequence has to run backwards although only the outer one is set to Yoyo.
    Run(0.5f);
    EXPECT_TRUE(Approximately(Position(), {1, 1, 0}));
    Run(0.1f);  // 0.1 s back: halfway down the second move
    EXPECT_TRUE(Approximately(Position(), {1, 0.5f, 0}, 1e-3f)) << Position();
    Run(0.25f);  // 0.35 s back: a quarter along the first move
    // 0.15 s on the outer timeline is 0.05 s into the inner one, a quarter of its first 0.2 s
    // move. This run crosses the border between the two moves while going backwards.
    EXPECT_TRUE(Approximately(Position(), {0.25f, 0, 0}, 1e-3f)) << Position();
    Run(0.16f);
    EXPECT_TRUE(Approximately(Position(), {0, 0, 0}));
    EXPECT_TRUE(outer.IsComplete());
    // Logged once and not twice because the callback sits exactly at the turning point, which the
    // forward and the backward pass share.
    EXPECT_EQ(log, (Log{"inner end"}));
}

TEST_F(SequenceTest, StartedSequenceRefusesNewStepsAndStepsOfOthersAreRefused) {
    LogCapture capture;
    Sequence s = tween::MakeSequence();
    s.AppendInterval(1.0f);
    Run(0.1f);
    // The timeline is fixed once the sequence has begun to run. The step is refused with a
    // warning, and the duration stays as it was.
    s.AppendCallback(Note("late"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    Tween move = tween::Move(block.transform, {1, 0, 0}, 0.2f);
    Sequence a = tween::MakeSequence();
    Sequence b = tween::MakeSequence();
    a.Append(move);
    // A tween can be a step of one sequence only. The second Append is refused, which leaves `b`
    // empty with no duration.
    b.Append(move);
    EXPECT_FLOAT_EQ(a.Duration(), 0.2f);
    EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
    // One warning for the late step and one for the step that already belongs to `a`.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    // Long enough for the refused callback to show up if it had been added after all.
    Run(2.0f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace zorvik
