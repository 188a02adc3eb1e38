// Stopping tweens: by handle and by target, with and without completing, from inside callbacks,
// and with the target going away.

#include "tween_fixture.h"

namespace zorvik {
namespace {

using KillTest = TweenTest;
using Log = std::vector<std::string>;

class Painter : public Component {
public:
    Rgba color = Rgba::White();
};

// Targets are matched by identity, with one exception: an object and its own transform count as
// the same target. A component on that object does not, so killing `block` leaves the tween keyed
// on `painter` alone.
TEST_F(KillTest, KillByObjectOrItsTransformStopsTheSameTweensAndNothingElse) {
    Painter& painter = block.AddComponent<Painter>();
    GameObject& other = scene.CreateGameObject("other");
    Tween move = tween::Move(block.transform, {1, 0, 0}, 1.0f).OnKill(Note("move killed"));
    // A delayed call moves nothing and so has no target by itself; SetTarget is what makes it
    // reachable by `Kill(block)`.
    Tween call = tween::DelayedCall(1.0f, Note("call")).SetTarget(block);
    Tween paint = tween::Color(
        painter, [&] { return painter.color; }, [&](Rgba c) { painter.color = c; }, Rgba::Black(),
        1.0f);
    Tween elsewhere = tween::Move(other.transform, {1, 0, 0}, 1.0f);
    Run(0.5f);
    const Vec3 where = Position();

    EXPECT_EQ(tween::Kill(block), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_TRUE(paint.IsActive()) << "a component is a target of its own";
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(tween::Kill(block.transform), 0) << "already gone: the transform is the same target";
    EXPECT_EQ(tween::Kill(painter), 1);
    // Takes the clock to 1.5 s, past the one-second length of everything made here. A killed tween
    // that was still being updated would have moved the block or logged "call" by now.
    Run(1.0f);
    EXPECT_EQ(Position(), where) << "killed without completing: left where it was";
    EXPECT_EQ(log, (Log{"move killed"}));
    EXPECT_FALSE(move.IsComplete());
}

// Completing by force skips whatever time is left, including a delay. At 0.1 s the move is still
// waiting out its 0.5 s delay and has not moved, yet it has to land on its end value.
TEST_F(KillTest, KillWithCompleteJumpsEveryTweenOnTheTargetToItsEnd) {
    Tween move = tween::Move(block.transform, {1, 2, 3}, 1.0f).SetDelay(0.5f);
    move.OnComplete(Note("move")).OnKill(Note("move kill"));
    Sequence s = tween::MakeSequence();
    s.Append(tween::Scale(block.transform, 2.0f, 1.0f)).AppendCallback(Note("step"));
    s.SetTarget(block).OnComplete(Note("sequence"));
    Run(0.1f);
    // Two, not three: the move and the sequence. The scale also has the block's transform as its
    // target, but it is a step of the sequence and is finished along with it.
    EXPECT_EQ(tween::Kill(block.transform, true), 2);
    EXPECT_EQ(Position(), Vec3(1, 2, 3));
    EXPECT_EQ(block.transform.LocalScale(), Vec3(2));
    // For one tween OnComplete comes before OnKill, and the move is dealt with entirely before the
    // sequence made after it. A sequence forced to its end still fires the callbacks it jumps
    // over, ahead of its own OnComplete.
    EXPECT_EQ(log, (Log{"move", "move kill", "step", "sequence"}));
    EXPECT_TRUE(move.IsComplete());
    EXPECT_FALSE(s.IsActive());
}

// The sequence itself is given no target here, so the kill has to look through its steps. Only the
// matching step stops; the others keep their times.
TEST_F(KillTest, KillByTargetReachesStepsInsideOtherSequences) {
    GameObject& icon = scene.CreateGameObject("icon");
    Sequence flight = tween::MakeSequence();
    flight.Append(tween::LocalMove(icon.transform, {0, 5, 0}, 0.5f))
        .Join(tween::Scale(block.transform, 0.5f, 0.5f))
        .AppendCallback(Note("landed"));
    Run(0.25f);
    const Vec3 iconAt = icon.transform.LocalPosition();
    EXPECT_EQ(tween::Kill(icon), 1);
    // Reaches 0.55 s, just past the end of the 0.5 s timeline, so the joined scale and the closing
    // callback have both had their turn while the icon stays at its halfway point.
    Run(0.3f);
    EXPECT_EQ(icon.transform.LocalPosition(), iconAt);
    EXPECT_EQ(block.transform.LocalScale(), Vec3(0.5f)) << "the rest of the sequence ran on";
    EXPECT_EQ(log, (Log{"landed"}));
}

// Losing the target is not the same as being killed: neither OnKill nor OnComplete runs, whether
// the tween is running, paused, or finished and kept.
TEST_F(KillTest, TweenDiesSilentlyWithItsTarget) {
    GameObject& doomed = scene.CreateGameObject("doomed");
    Tween move = tween::Move(doomed.transform, {1, 0, 0}, 0.5f);
    move.OnComplete(Note("complete")).OnKill(Note("kill")).OnUpdate(Note("update"));
    Tween call = tween::DelayedCall(0.2f, Note("call")).SetTarget(doomed);
    Tween paused = tween::Scale(doomed.transform, 2.0f, 0.5f).OnKill(Note("paused kill"));
    paused.Pause();
    // Zero duration plus SetAutoKill(false) gives a tween that is complete after the first update
    // but still held by the scheduler, the case that is easiest to leave behind when a target
    // goes.
    Tween kept = tween::LocalMove(doomed.transform, {1, 1, 1}, 0.0f).SetAutoKill(false);
    Run(0.1f);
    EXPECT_TRUE(kept.IsComplete());
    // The first 0.1 s logged updates of `move`. Clearing them lets the check below prove that
    // nothing at all is called from Destroy onwards.
    log.clear();
    Destroy(doomed);
    // Asked before the scene is stepped again, so the answer has to come from the state of the
    // target and not from a later sweep by the scheduler.
    EXPECT_FALSE(move.IsActive()) << "a target being destroyed is as good as gone";
    Run(1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(scene.System<TweenScheduler>().ActiveCount(), 0u);
    // A count of one means that the handle in this test is the last owner of the tween's state.
    EXPECT_EQ(paused.State().use_count(), 1) << "the scheduler let go of paused and kept tweens";
    EXPECT_EQ(kept.State().use_count(), 1);
}

TEST_F(KillTest, TargetDestroyedImmediatelyFromItsOwnCallbackIsNotTouchedAgain) {
    // Under the sanitizer any later write through the freed transform would be caught.
    GameObject& doomed = scene.CreateGameObject("doomed");
    // OnStart destroys the object in the middle of the update of the very tween that moves it, so
    // the target has to be checked again once the callback returns. The sequence must then carry
    // on to its scale step.
    Sequence s = tween::MakeSequence();
    s.Append(
         tween::Move(doomed.transform, {1, 0, 0}, 0.2f).OnStart([&] { DestroyImmediate(doomed); }))
        .Append(tween::Scale(block.transform, 2.0f, 0.2f))
        .OnComplete(Note("sequence done"));
    // A second tween on the same transform, outside the sequence: it has to notice the loss too,
    // although the callback was not its own.
    Tween other = tween::Move(doomed.transform, {5, 0, 0}, 0.2f);
    Run(0.5f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(block.transform.LocalScale(), Vec3(2));
    EXPECT_EQ(log, (Log{"sequence done"}));
}

TEST_F(KillTest, PopThenStopAndDestroyFromOnComplete) {
    GameObject& model = scene.CreateGameObject("model");
    Ref<GameObject> ref(model);
    tween::Move(model.transform, {3, 0, 0}, 2.0f);
    // The scale ends at 0.3 s while the move has 1.7 s to go, so the kill stops another tween from
    // inside a completion callback. The lambda refers to the object itself and must not run again
    // after Destroy.
    tween::Scale(model.transform, 0.0f, 0.3f).SetEase(Ease::InBack).OnComplete([&model] {
        tween::Kill(model);
        Destroy(model);
    });
    Run(0.31f);
    EXPECT_FALSE(ref);
    // Runs on with the object gone, so a move left behind by the kill would show up here.
    Run(0.5f);
}

TEST_F(KillTest, KillingFromInsideCallbacksIsSafe) {
    // Itself, from OnUpdate.
    Tween self;
    int updates = 0;
    // The handle is declared first and assigned here because the callback captures it by reference
    // and needs it to name its own tween.
    self = tween::Move(block.transform, {1, 0, 0}, 1.0f).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    self.OnComplete(Note("self complete")).OnKill(Note("self kill"));
    Run(0.5f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(log, (Log{"self kill"}));

    // The running sequence, from one of its callbacks, in one long frame.
    log.clear();
    Sequence s = tween::MakeSequence();
    // All three callbacks sit at time zero and fall due in the same step. The kill in the second
    // must end the walk through the steps at once, or "never" would still be logged.
    s.AppendCallback(Note("a")).AppendCallback([&] { s.Kill(); }).AppendCallback(Note("never"));
    s.OnKill(Note("sequence kill"));
    scene.Step(1.0f);
    EXPECT_EQ(log, (Log{"a", "sequence kill"}));

    // Everything, with completing, from a callback of one of them.
    log.clear();
    // The call that runs KillAll is itself one of the tweens being ended, so the scheduler's list
    // changes while it is being gone through.
    tween::DelayedCall(0.1f, [] { tween::KillAll(true); });
    tween::DelayedCall(5.0f, Note("completed early"));
    Tween looped = tween::Move(block.transform, {2, 0, 0}, 0.3f).SetLoops(-1);
    Run(0.11f);
    EXPECT_EQ(log, (Log{"completed early"}));
    EXPECT_FALSE(looped.IsActive());
    // An endless tween has no last pass to jump to, so completing it ends the pass it is in, which
    // puts x at 2.
    EXPECT_EQ(Position().x, 2.0f);
}

// Handles share ownership of the state but not of the scene. When `other` is destroyed at the
// closing brace its tweens become inactive, and every later call on the handles has to do nothing.
TEST_F(KillTest, HandlesOutliveTheirTweensAndTheirScene) {
    Tween kept;
    Sequence sequence;
    {
        Scene other;
        GameObject& thing = other.CreateGameObject("thing");
        kept = tween::Move(thing.transform, {1, 0, 0}, 1.0f);
        sequence = tween::MakeSequence();
        sequence.AppendInterval(1.0f);
        other.Step(0.1f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    kept.Kill(true);
    kept.Restart();
    kept.Complete();
    // Capturing starts after the calls on `kept`, so the one message counted comes from Append on
    // the dead sequence.
    LogCapture capture;
    sequence.Append(tween::DelayedCall(1.0f, [] {}));
    EXPECT_EQ(capture.Count("cannot take new steps"), 1);
    EXPECT_FALSE(kept.IsComplete());

    // A default-made handle has no tween behind it. Setters still return a handle, so a whole
    // chain can be called on it without a check first.
    Tween empty;
    EXPECT_FALSE(empty);
    EXPECT_FALSE(empty.IsActive());
    empty.SetDelay(1).SetEase(Ease::InBack).Kill();
}

TEST_F(KillTest, PausePlayAndCompleteByTarget) {
    Tween a = tween::Move(block.transform, {1, 0, 0}, 1.0f);
    Tween b = tween::Scale(block.transform, 3.0f, 1.0f);
    // A paused tween is still on its target: IsTweening stays true and the count is that of the
    // tweens found. Only completing them, with auto-kill left on, clears the target.
    EXPECT_EQ(tween::Pause(block), 2);
    EXPECT_TRUE(tween::IsTweening(block));
    Run(0.5f);
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_EQ(tween::Play(block), 2);
    EXPECT_EQ(tween::Complete(block.transform), 2);
    EXPECT_EQ(Position().x, 1.0f);
    EXPECT_EQ(block.transform.LocalScale(), Vec3(3));
    EXPECT_FALSE(tween::IsTweening(block));
}

}  // namespace
}  // namespace zorvik
