// Routines: each kind of wait, nesting, and stopping by handle, by owner and with the owner's
// object.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"

namespace zorvik {
namespace {

using Log = std::vector<std::string>;

// A component whose routines write what they reach into a shared log, and which logs its own
// LateUpdate so that the place of a resume within the frame shows.
class Host : public Component {
public:
    explicit Host(Log& log) : _log(log) {}
    Log& log() { return _log; }
    bool lateUpdates = false;

protected:
    void LateUpdate() override {
        if (lateUpdates) _log.push_back("late");
    }

private:
    Log& _log;
};

class RoutineTest : public testing::Test {
protected:
    // One frame passes before the test body, so the frames a test counts start after the host's
    // first one.
    void SetUp() override { scene.Step(1.0f / 60.0f); }
    // The time scale is static and outlives the scene: left at zero, it would hold back the game
    // seconds of later tests.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    void Frame() { scene.Step(1.0f / 60.0f); }
    RoutineRunner& Runner() { return scene.System<RoutineRunner>(); }

    // Declaration order matters: the host refers to the log and belongs to the scene, and members
    // are destroyed in reverse, so the log goes last.
    Log log;
    Scene scene;
    GameObject& object = scene.CreateGameObject("host");
    Host& host = object.AddComponent<Host>(log);
};

Routine Steps(Log& log) {
    log.push_back("begin");
    co_await routine::NextFrame();
    log.push_back("frame 1");
    co_await routine::NextFrame();
    log.push_back("frame 2");
}

// The first step runs inside StartRoutine, before any frame. The second frame runs the last step
// and the routine ends there, so the handle and the runner's count drop it with no extra frame.
TEST_F(RoutineTest, StartRunsAtOnceToTheFirstWaitThenOneStepPerFrame) {
    RoutineHandle handle = StartRoutine(host, Steps(log));
    EXPECT_EQ(log, (Log{"begin"}));
    EXPECT_TRUE(handle.IsRunning());
    Frame();
    EXPECT_EQ(log, (Log{"begin", "frame 1"}));
    Frame();
    EXPECT_EQ(log, (Log{"begin", "frame 1", "frame 2"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Runner().RunningCount(), 0u);
}

Routine Seconds(Log& log, float seconds, bool real) {
    if (real) {
        co_await routine::WaitRealSeconds(seconds);
    } else {
        co_await routine::WaitSeconds(seconds);
    }
    log.push_back(real ? "real" : "game");
}

// 0.49 s falls short of 0.5 s; the next 0.02 s brings the total to 0.51 s and the routine resumes.
TEST_F(RoutineTest, WaitSecondsResumesOnTheFrameThatReachesItNotBefore) {
    StartRoutine(host, Seconds(log, 0.5f, false));
    scene.Advance(0.49f);
    EXPECT_TRUE(log.empty());
    scene.Advance(0.02f);
    EXPECT_EQ(log, (Log{"game"}));
}

// Real time reaches 0.99 + 0.02 = 1.01 s and ends the real wait, while game time has gathered
// nothing. Five more real seconds still add nothing, so once the scale is back at 1 the game wait
// needs its whole second.
TEST_F(RoutineTest, GameSecondsHoldAtTimeScaleZeroRealSecondsDoNot) {
    Time::SetTimeScale(0.0f);
    StartRoutine(host, Seconds(log, 1.0f, false));
    StartRoutine(host, Seconds(log, 1.0f, true));
    scene.Advance(0.99f);
    EXPECT_TRUE(log.empty());
    scene.Advance(0.02f);
    EXPECT_EQ(log, (Log{"real"}));
    scene.Advance(5.0f);
    EXPECT_EQ(log, (Log{"real"}));
    Time::SetTimeScale(1.0f);
    scene.Advance(1.01f);
    EXPECT_EQ(log, (Log{"real", "game"}));
}

Routine EndOfFrames(Log& log) {
    co_await routine::EndOfFrame();
    log.push_back("end of frame");
    co_await routine::EndOfFrame();
    log.push_back("next end of frame");
}

// The first wait begins between frames, so it ends in the very next one, and the host's own entry
// shows that its LateUpdate came before the resume.
TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfThisFrameThenOfTheNext) {
    host.lateUpdates = true;
    StartRoutine(host, EndOfFrames(log));
    Frame();
    EXPECT_EQ(log, (Log{"late", "end of frame"}));
    Frame();
    EXPECT_EQ(log, (Log{"late", "end of frame", "late", "next end of frame"}));
}

Routine Conditions(Log& log, const bool& ready, const bool& busy) {
    co_await routine::WaitUntil([&] { return ready; });
    log.push_back("ready");
    co_await routine::WaitWhile([&] { return busy; });
    log.push_back("idle");
}

// A condition that already holds still costs a frame. That frame logs the first entry and moves on
// to the second wait, which lasts through two more frames until the flag is cleared.
TEST_F(RoutineTest, WaitUntilAndWaitWhileAreCheckedOncePerFrame) {
    bool ready = true;
    bool busy = true;
    StartRoutine(host, Conditions(log, ready, busy));
    EXPECT_TRUE(log.empty()) << "a condition is first checked on the next frame";
    Frame();
    EXPECT_EQ(log, (Log{"ready"}));
    Frame();
    Frame();
    EXPECT_EQ(log, (Log{"ready"}));
    busy = false;
    Frame();
    EXPECT_EQ(log, (Log{"ready", "idle"}));
}

Routine Blink(Log& log, int times) {
    for (int i = 0; i < times; ++i) {
        log.push_back("blink");
        co_await routine::NextFrame();
    }
}

Routine Roulette(Log& log) {
    log.push_back("spin");
    co_await Blink(log, 2);
    log.push_back("between");
    co_await Blink(log, 0);  // ends at once; no frame lost
    log.push_back("after empty");
    co_await routine::WaitSeconds(0.1f);
    co_await Blink(log, 1);
    log.push_back("result");
}

// Starting goes through the caller into the child's first wait, so two entries come at once. Frame
// 1 logs the second blink; in frame 2 the child ends and the caller runs on in that same frame,
// past the empty child, to the 0.1 s wait.
TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
    RoutineHandle handle = StartRoutine(host, Roulette(log));
    EXPECT_EQ(log, (Log{"spin", "blink"}));
    Frame();
    EXPECT_EQ(log, (Log{"spin", "blink", "blink"}));
    Frame();
    EXPECT_EQ(log, (Log{"spin", "blink", "blink", "between", "after empty"}));
    scene.Advance(0.09f);
    EXPECT_EQ(log.back(), "after empty");
    // After 0.09 s one frame of 1/60 s makes about 0.107 s, enough to end the wait; the limit of
    // three keeps a failure from looping on. Stopping at the blink leaves the child in its only
    // wait, so the next frame gives the result.
    for (int i = 0; i < 3 && log.back() != "blink"; ++i) Frame();
    EXPECT_EQ(log.back(), "blink");
    Frame();
    EXPECT_EQ(log.back(), "result");
    EXPECT_FALSE(handle.IsRunning());
}

// The name is taken by value so the coroutine keeps its own copy: a reference to the caller's
// temporary would dangle after the first wait.
Routine Forever(Log& log, std::string name) {
    for (;;) {
        log.push_back(name);
        co_await routine::NextFrame();
    }
}

TEST_F(RoutineTest, StopByHandleAndStopAllOfAnOwner) {
    Host& other = scene.CreateGameObject("other").AddComponent<Host>(log);
    RoutineHandle a = StartRoutine(host, Forever(log, "a"));
    RoutineHandle b = StartRoutine(host, Forever(log, "b"));
    RoutineHandle c = StartRoutine(other, Forever(log, "c"));
    log.clear();
    StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    Frame();
    EXPECT_EQ(log, (Log{"b", "c"}));
    StopAllRoutines(host);
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"c"}));
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(c.IsRunning());
    a.Stop();  // stopping twice is nothing
}

// The child sits under the host's object, so one SetActive call must reach both routines. The
// handles are read before another frame runs, which shows that the stop takes effect within the
// call.
TEST_F(RoutineTest, DeactivatingTheObjectOrAnAncestorStopsForGoodButDisablingDoesNot) {
    GameObject& child = scene.CreateGameObject("child", &object.transform);
    Host& inner = child.AddComponent<Host>(log);
    RoutineHandle mine = StartRoutine(host, Forever(log, "host"));
    RoutineHandle nested = StartRoutine(inner, Forever(log, "child"));
    host.SetEnabled(false);
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"host", "child"})) << "a disabled component keeps its routines";
    object.SetActive(false);
    EXPECT_FALSE(mine.IsRunning());
    EXPECT_FALSE(nested.IsRunning());
    object.SetActive(true);
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty()) << "reactivating does not bring them back";
}

TEST_F(RoutineTest, DestroyingTheObjectOrTheComponentStopsItsRoutines) {
    Host& doomed = scene.CreateGameObject("doomed").AddComponent<Host>(log);
    GameObject& keeper = scene.CreateGameObject("keeper");
    Host& component = keeper.AddComponent<Host>(log);
    RoutineHandle a = StartRoutine(doomed, Forever(log, "doomed"));
    RoutineHandle b = StartRoutine(component, Forever(log, "component"));
    Destroy(doomed.gameObject);
    Destroy(component);
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty()) << "an owner being destroyed runs nothing more";
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(Runner().RunningCount(), 0u);
}

Routine DestroysItself(Log& log, GameObject& object, bool immediately) {
    co_await routine::NextFrame();
    log.push_back("destroying");
    if (immediately) {
        DestroyImmediate(object);
    } else {
        Destroy(object);
    }
    // Destruction does not cut off the step that asked for it. From here on the code uses the log,
    // which belongs to the test, and no longer the object.
    log.push_back("rest of this step");
    // Awaiting a child counts as a wait: the stopped routine ends here and the child does not even
    // log its first blink.
    co_await Blink(log, 3);
    log.push_back("never");
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectEndsAtItsNextWait) {
    for (bool immediately : {false, true}) {
        log.clear();
        GameObject& doomed = scene.CreateGameObject("doomed");
        Host& owner = doomed.AddComponent<Host>(log);
        RoutineHandle handle = StartRoutine(owner, DestroysItself(log, doomed, immediately));
        Frame();
        Frame();
        EXPECT_EQ(log, (Log{"destroying", "rest of this step"})) << immediately;
        EXPECT_FALSE(handle.IsRunning());
    }
}

// The handle comes by reference because it is assigned only after StartRoutine returns; the wait
// before Stop makes sure that has happened.
Routine StopsItself(Log& log, RoutineHandle& self) {
    co_await routine::NextFrame();
    self.Stop();
    log.push_back("stopped");
    co_await routine::NextFrame();
    log.push_back("never");
}

TEST_F(RoutineTest, RoutineStoppingItselfAndStartingOthersFromItsCode) {
    RoutineHandle self;
    self = StartRoutine(host, StopsItself(log, self));
    Frame();
    Frame();
    EXPECT_EQ(log, (Log{"stopped"}));

    log.clear();
    // Parameters, not captures: a coroutine lambda's captures die with the lambda.
    auto starter = [](Log& into, Host& owner) -> Routine {
        co_await routine::NextFrame();
        // The new routine runs to its first wait inside this call, so "begin" comes before
        // "started". It resumes in the following frame, not in the rest of this one.
        StartRoutine(owner, Steps(into));
        into.push_back("started");
    };
    StartRoutine(host, starter(log, host));
    Frame();
    EXPECT_EQ(log, (Log{"begin", "started"}));
    Frame();
    EXPECT_EQ(log, (Log{"begin", "started", "frame 1"}));
}

// A child that stops its own routine and then returns without waiting: the stop must reach the
// caller too, or the caller's code would run on an owner that is gone.
Routine EndsItsRoutine(Log& log, const std::function<void()>& stop) {
    co_await routine::NextFrame();
    stop();
    log.push_back("child ends");
}

Routine AwaitsAChildThatStopsIt(Log& log, const std::function<void()>& stop) {
    co_await EndsItsRoutine(log, stop);
    log.push_back("caller went on");
}

TEST_F(RoutineTest, ACallerDoesNotGoOnWhenItsChildStoppedTheRoutine) {
    struct Case {
        const char* how;
        std::function<void(RoutineHandle&, GameObject&)> stop;
    };
    const Case cases[] = {
        {"by its handle", [](RoutineHandle& handle, GameObject&) { handle.Stop(); }},
        {"by destroying the owner", [](RoutineHandle&, GameObject& owner) { Destroy(owner); }},
        {"by destroying it at once",
         [](RoutineHandle&, GameObject& owner) { DestroyImmediate(owner); }},
        {"by deactivating the owner",
         [](RoutineHandle&, GameObject& owner) { owner.SetActive(false); }},
    };
    for (const Case& c : cases) {
        log.clear();
        GameObject& doomed = scene.CreateGameObject("doomed");
        Host& owner = doomed.AddComponent<Host>(log);
        RoutineHandle handle;
        // The lambda refers to the handle, which is still empty here; it is called a frame later,
        // after the assignment below.
        const std::function<void()> stop = [&] { c.stop(handle, doomed); };
        handle = StartRoutine(owner, AwaitsAChildThatStopsIt(log, stop));
        Frame();
        Frame();
        // The child runs to its end even though the routine is stopped; only the caller's entry
        // must be missing.
        EXPECT_EQ(log, (Log{"child ends"})) << c.how;
        EXPECT_FALSE(handle.IsRunning()) << c.how;
    }
    EXPECT_EQ(Runner().RunningCount(), 0u);
}

// Starts one routine from inside its first Update and notes the frames it began and resumed in.
class StartsInUpdate : public Component {
public:
    explicit StartsInUpdate(std::function<routine::WaitAwaiter()> wait) : _wait(std::move(wait)) {}
    long long startedIn = -1, resumedIn = -1;

protected:
    void Update() override {
        // The routine runs to its first wait within this call, so startedIn is set before the next
        // Update checks it.
        if (startedIn < 0) StartRoutine(*this, WaitOnce());
    }

private:
    Routine WaitOnce() {
        startedIn = Time::FrameCount();
        co_await _wait();
        resumedIn = Time::FrameCount();
    }
    std::function<routine::WaitAwaiter()> _wait;
};

// A routine started in frame n must resume in n + 1, even where its wait has nothing left to wait
// for. Starters of earlier cases stay in the scene but do not start again, as their startedIn is
// already set.
TEST_F(RoutineTest, AWaitBegunInsideAnUpdateResumesInTheNextFrameNotThisOne) {
    struct Case {
        const char* what;
        std::function<routine::WaitAwaiter()> wait;
    };
    const Case cases[] = {
        {"next frame", [] { return routine::NextFrame(); }},
        {"no seconds", [] { return routine::WaitSeconds(0.0f); }},
        {"no real seconds", [] { return routine::WaitRealSeconds(0.0f); }},
        {"a condition already true", [] { return routine::WaitUntil([] { return true; }); }},
        {"a while already false", [] { return routine::WaitWhile([] { return false; }); }},
    };
    for (const Case& c : cases) {
        StartsInUpdate& starter =
            scene.CreateGameObject(c.what).AddComponent<StartsInUpdate>(c.wait);
        Frame();
        ASSERT_GE(starter.startedIn, 0) << c.what;
        EXPECT_EQ(starter.resumedIn, -1) << c.what << ": resumed in the frame it began waiting in";
        Frame();
        EXPECT_EQ(starter.resumedIn, starter.startedIn + 1) << c.what;
    }
}

// Here the end of the current frame is still ahead when Update runs, so start and resume carry the
// same frame number.
TEST_F(RoutineTest, AnEndOfFrameWaitBegunInsideAnUpdateResumesAtThisFramesEnd) {
    StartsInUpdate& starter = scene.CreateGameObject("end").AddComponent<StartsInUpdate>(
        [] { return routine::EndOfFrame(); });
    Frame();
    ASSERT_GE(starter.startedIn, 0);
    EXPECT_EQ(starter.resumedIn, starter.startedIn);
}

// Not even "begin" is logged: calling Steps only makes the routine, and its body runs when it is
// started, which is refused here.
TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
    LogCapture capture;
    object.SetActive(false);
    RoutineHandle handle = StartRoutine(host, Steps(log));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.Count("cannot start a routine"), 1);
}

// The scene goes with routines still waiting, some of them nested; the sanitizer's leak check sees
// any frame that is not freed.
TEST(RoutineTeardown, SceneTornDownWithRoutinesSuspendedFreesEveryFrame) {
    Log log;
    RoutineHandle outlived;
    {
        Scene scene;
        Host& host = scene.CreateGameObject("host").AddComponent<Host>(log);
        outlived = StartRoutine(host, Roulette(log));
        StartRoutine(host, Seconds(log, 100.0f, true));
        StartRoutine(host, Forever(log, "forever"));
        // This step leaves the first routine inside its awaited child, so the teardown has both a
        // caller and its child to free.
        scene.Step(1.0f / 60.0f);
        EXPECT_TRUE(outlived.IsRunning());
    }
    EXPECT_FALSE(outlived.IsRunning());
    outlived.Stop();
}

}  // namespace
}  // namespace zorvik
