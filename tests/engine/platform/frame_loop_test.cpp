// The interactive frame loop on a scripted platform: a clock the test moves, waits that say how
// long they would block, and presses that arrive at given times.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/redraw.h"
#include "engine/input/input.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/platform.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

namespace zorvik {
namespace {

// Time here moves in SleepFor and WaitForEvents alone, by the amount asked or up to the next
// press. A simulated minute therefore costs no real time, and frame times and waits come out the
// same on every run.
class ScriptedPlatform : public Platform {
public:
    std::string Name() const override { return "scripted"; }
    double Seconds() const override { return now; }
    void SleepFor(double seconds) const override {
        sleeps.push_back(seconds);
        if (seconds > 0) now += seconds;
    }
    // Returns true with the clock at the press, or false with the whole wait spent. From 130, a
    // wait of 1 with a press at 130.25 ends at 130.25; without it, at 131. The press stays queued
    // until PumpEvents delivers it.
    bool WaitForEvents(double seconds) override {
        waits.push_back(seconds);
        const double until = now + seconds;
        if (!presses.empty() && presses.front() <= until) {
            now = std::max(now, presses.front());
            return true;
        }
        now = until;
        return false;
    }
    bool HasPendingEvents() override { return !presses.empty() && presses.front() <= now; }
    bool PumpEvents() override {
        Input::BeginFrame();
        // Delivers all presses due by now, each as a down and an up in the same frame. The loop
        // looks at the front alone, so the tests must list presses in rising order.
        while (!presses.empty() && presses.front() <= now) {
            presses.erase(presses.begin());
            Input::PointerDown(0, {10, 10});
            Input::PointerUp(0, {10, 10});
        }
        return true;
    }
    void Present() override {
        ++presented;
        presentedAt.push_back(now);
    }

    mutable double now = 100;
    mutable std::vector<double> sleeps;
    std::vector<double> waits;
    std::vector<double> presses;  // platform seconds at which a tap arrives
    int presented = 0;
    std::vector<double> presentedAt;
};

// Stands in for the renderer: the picture is one number, drawn when it changed.
class Picture : public SceneSystem {
public:
    float value = 0;
    int draws = 0;
    void OnFramePhase(FramePhase phase) override {
        // The first frame has to be drawn even though value and _drawn both start at 0, hence
        // _drawnOnce.
        if (phase == FramePhase::PrepareRender && (!_drawnOnce || value != _drawn))
            Redraw::Request();
        if (phase == FramePhase::Render && Redraw::ThisFrame()) {
            _drawn = value;
            _drawnOnce = true;
            ++draws;
        }
    }

private:
    float _drawn = 0;
    bool _drawnOnce = false;
};

// Taps move the picture by a half-second tween.
class TapToSlide : public Component {
public:
    Picture* picture = nullptr;
    float target = 0;
    void Update() override {
        if (!Input::GetMouseButtonDown()) return;
        // The target adds up over taps while a slide starts from the current value: a tap at 0.4
        // on the way to 1 starts a slide from 0.4 to 2.
        target += 1;
        tween::Value(picture->value, target, 0.5f, [this](float v) {
            picture->value = v;
        }).SetEase(Ease::Linear);
    }
};

class FrameLoopTest : public testing::Test {
protected:
    void SetUp() override {
        // Input and Time keep static state, so it is set afresh here for each test, whatever ran
        // before.
        Input::Reset();
        Time::SetTargetFrameRate(60);
        picture = &scene.System<Picture>();
        slider = &scene.CreateGameObject("Slider").AddComponent<TapToSlide>();
        slider->picture = picture;
        scene.Start();
    }
    void TearDown() override { Input::Reset(); }

    // Ticks and waits as Run does, until the platform clock reaches `until`.
    void RunUntil(FrameLoop& loop, double until) {
        while (platform.now < until) {
            loop.Tick();
            if (platform.now >= until) break;
            const double left = until - platform.now;
            // The loop's own wait would carry the clock past `until`, so it is replaced by one cut
            // to the time left.
            if (loop.SecondsUntilDue() > left) {
                // Stop the wait at `until`, as if the test looked in then.
                platform.WaitForEvents(left);
                // A press may have ended the wait early, and then another Tick is needed to take
                // it. A press due exactly at `until` ends the run still queued, for the next run's
                // first Tick.
                continue;
            }
            loop.Wait();
        }
    }

    ScriptedPlatform platform;
    Scene scene;
    Picture* picture = nullptr;
    TapToSlide* slider = nullptr;
};

TEST_F(FrameLoopTest, AStillGameDrawsOnceThenWaitsForInputWithoutDrawing) {
    FrameLoop loop(scene, platform);
    RunUntil(loop, 160);
    EXPECT_EQ(picture->draws, 1) << "the first frame, then nothing";
    EXPECT_EQ(platform.presented, 1);
    EXPECT_LE(loop.FramesRun(), 3) << "a minute of stillness costs no frames";
    EXPECT_EQ(loop.SecondsUntilDue(), FrameDemand::kNever);
    const auto shortWaits = std::count_if(platform.waits.begin(), platform.waits.end(),
                                          [](double wait) { return wait < 0.1; });
    EXPECT_LE(shortWaits, 1) << "one frame to see nothing changed, then long event waits";
}

TEST_F(FrameLoopTest, APressOnAStillScreenIsDrawnInTheNextFrame) {
    FrameLoop loop(scene, platform);
    RunUntil(loop, 130);
    const int drawsBefore = picture->draws;
    platform.presses = {130.25};
    RunUntil(loop, 130.25 + 1.0 / 60);
    // One 60 Hz frame is worth 1/60 / 0.5, about 0.03 of the slide; counting the time slept would
    // finish it at 1.
    EXPECT_GT(picture->value, 0) << "the slide has begun";
    EXPECT_EQ(picture->draws, drawsBefore + 1) << "drawn in the frame the press arrived in";
    // The tween the press started moves from its first frame, not by the half minute slept.
    EXPECT_LT(picture->value, 0.1f);
    RunUntil(loop, 132);
    EXPECT_FLOAT_EQ(picture->value, 1.0f);
    const long long frames = loop.FramesRun();
    RunUntil(loop, 140);
    EXPECT_LE(loop.FramesRun(), frames + 1) << "still again once the slide is over";
}

TEST_F(FrameLoopTest, FramesFollowTheFrameRateWhileSomethingMoves) {
    FrameLoop loop(scene, platform);
    platform.presses = {100.5};
    // This run stops just as the press falls due, so the slide begins in the next run and its
    // frames are the ones counted.
    RunUntil(loop, 100.5);
    const long long before = loop.FramesRun();
    // The slide lasts until about 101, so movement fills the whole 0.4 s: 24 frames, give or take
    // two.
    RunUntil(loop, 100.9);
    EXPECT_NEAR(double(loop.FramesRun() - before), 0.4 * 60, 2);
}

TEST_F(FrameLoopTest, TimersWakeTheStillGameOnTime) {
    struct Case {
        const char* what;
        double seconds;
        bool unscaled;
        float timeScale;
    };
    const Case cases[] = {
        {"a delayed call", 7.0, false, 1.0f},
        {"a delayed call at half speed", 3.0, false, 0.5f},
        {"a real-time delayed call", 4.0, true, 0.0f},
    };
    for (const Case& c : cases) {
        Scene timed;
        timed.System<Picture>();
        timed.Start();
        Time::SetTimeScale(c.timeScale);
        ScriptedPlatform clock;
        FrameLoop loop(timed, clock);
        const double start = clock.now;
        double firedAt = 0;
        tween::DelayedCall(
            float(c.seconds), [&] { firedAt = clock.now; }, c.unscaled);
        while (clock.now < start + 20 && firedAt == 0) {
            loop.Tick();
            loop.Wait();
        }
        // 3 s at half speed take 3 / 0.5 = 6 real seconds. The real-time case runs at time scale
        // 0, which must not be divided by, and takes its 4 s as they are.
        const double expected = c.seconds / (c.unscaled ? 1.0 : c.timeScale);
        EXPECT_NEAR(firedAt - start, expected, 1.0 / 30) << c.what;
        EXPECT_LE(loop.FramesRun(), 8) << c.what << ": the wait itself costs no frames";
        // Time is shared by all tests, so the scale must go back to 1 before the next one runs.
        Time::SetTimeScale(1);
    }
}

TEST_F(FrameLoopTest, ARoutineWaitingRealSecondsIsATimerAndOneWaitingFramesIsMotion) {
    class Ticker : public Component {
    public:
        int ticks = 0;
        Routine Run() {
            for (;;) {
                ++ticks;
                co_await routine::WaitRealSeconds(1.0f);
            }
        }
    };
    Ticker& ticker = scene.CreateGameObject("Ticker").AddComponent<Ticker>();
    FrameLoop loop(scene, platform);
    loop.Tick();
    StartRoutine(ticker, ticker.Run());
    RunUntil(loop, 105.5);
    // One on starting at 100 and one at each second from 101 to 105.
    EXPECT_EQ(ticker.ticks, 6);
    EXPECT_LE(loop.FramesRun(), 20) << "about two frames a second, not sixty";
}

TEST_F(FrameLoopTest, EndlessDecorationRestsWithoutInputAndATapWakesIt) {
    float pulse = 0;
    tween::Value(0.0f, 1.0f, 1.0f,
                 [&](float v) {
                     pulse = v;
                     picture->value = v;
                 })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    FrameLoop loop(scene, platform);
    // The two runs stop a second before and a second after the limit, so the rest is seen to begin
    // between them.
    RunUntil(loop, 100 + FrameLoop::kRestAfterSeconds - 1);
    EXPECT_FALSE(loop.IsResting()) << "decoration plays while the player may be watching";
    RunUntil(loop, 100 + FrameLoop::kRestAfterSeconds + 1);
    ASSERT_TRUE(loop.IsResting());
    const float held = pulse;
    const double ambient = Time::AmbientTime();
    const int draws = picture->draws;
    const long long frames = loop.FramesRun();
    // The limit has to stay under 99 s, or the clock would already be past 200 and this run would
    // do nothing.
    RunUntil(loop, 200);
    EXPECT_EQ(pulse, held) << "the pulse holds still while resting";
    EXPECT_EQ(Time::AmbientTime(), ambient);
    EXPECT_EQ(picture->draws, draws);
    EXPECT_LE(loop.FramesRun(), frames + 1);

    platform.presses = {200};
    RunUntil(loop, 200.5);
    EXPECT_FALSE(loop.IsResting());
    // At one unit a second, half a second moves the pulse 0.5, up or down. A turn at 0 or 1 within
    // that time would shorten the distance.
    EXPECT_NEAR(std::fabs(pulse - held), 0.5f, 0.05f) << "it goes on from where it held";
}

TEST_F(FrameLoopTest, APressJustAfterATimersFrameIsDrawnAtOnce) {
    // A clock ticking each real second wakes the still screen and shows nothing new; a press a
    // few milliseconds after a tick must not wait out the frame period that tick began.
    class Ticker : public Component {
    public:
        Routine Run() {
            for (;;) co_await routine::WaitRealSeconds(1.0f);
        }
    };
    Ticker& ticker = scene.CreateGameObject("Ticker").AddComponent<Ticker>();
    FrameLoop loop(scene, platform);
    loop.Tick();
    StartRoutine(ticker, ticker.Run());
    RunUntil(loop, 110.5);
    const int drawsBefore = picture->draws;
    double tick = 0;
    // The tick due at 111: find when its frame runs, then press just after it.
    while (tick == 0) {
        // A Tick does not have to run a frame, so the count tells whether this one did.
        const long long before = loop.FramesRun();
        loop.Tick();
        if (loop.FramesRun() > before && platform.now >= 111) tick = platform.now;
        if (tick == 0) loop.Wait();
    }
    ASSERT_EQ(picture->draws, drawsBefore) << "the tick itself shows nothing";
    // 3 ms is well inside the 16.7 ms frame period; a press held to its end would be drawn about
    // 14 ms late, far outside the 1 ms allowed.
    platform.presses = {tick + 0.003};
    RunUntil(loop, tick + 0.1);
    ASSERT_GT(picture->draws, drawsBefore);
    const auto drawn = std::find_if(platform.presentedAt.begin(), platform.presentedAt.end(),
                                    [&](double at) { return at > tick; });
    ASSERT_NE(drawn, platform.presentedAt.end());
    const double drawnAt = *drawn;
    EXPECT_NEAR(drawnAt, tick + 0.003, 0.001) << "drawn when it arrived, not a frame later";
}

}  // namespace
}  // namespace zorvik
