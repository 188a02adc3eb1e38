#pragma once
// The interactive frame loop: frames at the target rate while something moves, and none at all
// when nothing does. Then the game waits on the platform for input or for its next timer (an
// event wait, not a sleep, so a press is drawn in the very next frame), draws and presents
// nothing, and costs nothing. Once nobody has touched the game for a while and only endless
// decoration moves, the game rests (see Time::IsResting) and waits the same way.
//
//     FrameLoop loop(scene, platform);
//     loop.Run();                      // desktop: Tick, then Wait, until the game ends
//     while (loop.Tick()) { ... }      // or a host's own loop that must not block (a browser)
//
// A frame that ends a wait first catches up the time slept in a step of its own that draws
// nothing and reads no new input, so delayed calls and timed waits fire on time, and a tween the
// input starts moves from its first frame instead of leaping by the whole wait.

#include "engine/core/frame_demand.h"

namespace zorvik {

class Platform;
class Scene;

class FrameLoop {
public:
    // Seconds without input after which endless decoration rests.
    static constexpr double kRestAfterSeconds = 10.0;
    // A longer gap between frames while things move (a stall: a dragged window, a debugger) is
    // not played out.
    static constexpr double kLongestFrame = 0.1;

    FrameLoop(Scene& scene, Platform& platform);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Tick and Wait until the scene quits or the platform says the user closed the game.
    void Run();
    // Runs a frame if one is due now, without blocking. False once the game should end.
    bool Tick();
    // Blocks until a frame is due: the next frame of motion, a timer, or input.
    void Wait();

    // Real seconds from now until a frame is due (0: now; FrameDemand::kNever: only input).
    double SecondsUntilDue() const;
    // Whether the last frame left anything moving (or drew, and the next may differ).
    bool IsMoving() const;
    bool IsResting() const { return _resting; }
    long long FramesRun() const { return _frames; }
    long long FramesDrawn() const { return _drawn; }

    // Asks every loop to end at its next Tick; safe to call from a signal handler.
    static void RequestStop();
    static bool IsStopRequested();

private:
    void CatchUp(double now);
    void RunFrame(double now, bool hadInput);
    double FramePeriod() const;

    Scene& _scene;
    Platform& _platform;
    bool _wasOnlyOnChange;
    double _lastFrame = 0;  // platform seconds the scene's time stands at
    double _nextFrame = 0;  // when the next frame of motion is due
    double _lastInput = 0;
    FrameDemand _demand;
    bool _drewLast = false;
    bool _resting = false;
    bool _inputWaiting = false;
    bool _ended = false;
    long long _frames = 0;
    long long _drawn = 0;
};

}  // namespace zorvik
