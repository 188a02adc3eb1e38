#pragma once
// Frame time as game code reads it. The scene advances it once per frame; headless, tests step the
// scene with any delta, so every timing can be checked without waiting.

namespace zorvik {

class Time {
public:
    // Scaled seconds since the last frame (0 while the time scale is 0).
    static float DeltaTime() { return _state.deltaTime; }
    static float UnscaledDeltaTime() { return _state.unscaledDeltaTime; }
    static float TimeScale() { return _state.timeScale; }
    static void SetTimeScale(float scale) { _state.timeScale = scale < 0 ? 0 : scale; }
    // Scaled seconds since the scene started.
    static double GameTime() { return _state.time; }
    // Unscaled (real) seconds since the scene started.
    static double RealTime() { return _state.unscaledTime; }
    static long long FrameCount() { return _state.frameCount; }

    // The game rests when nobody has touched it for a while and only endless decoration moves (a
    // looping pulse, the sea): the frame loop then stops drawing, and decoration holds still
    // instead of jumping ahead when a timer wakes the game. Ambient time is the scaled time that
    // decoration follows; it stands still while resting.
    static bool IsResting() { return _state.resting; }
    static void SetResting(bool resting) { _state.resting = resting; }
    static double AmbientTime() { return _state.ambientTime; }

    // Frames per second the loop aims for (the game sets 60); 0 or less means as fast as possible.
    static int TargetFrameRate() { return _state.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _state.targetFrameRate = fps; }

    // Called by the scene at the start of each frame.
    static void Advance(float unscaledDelta);
    static void Reset();

private:
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        double time = 0;
        double unscaledTime = 0;
        long long frameCount = 0;
        int targetFrameRate = -1;
        bool resting = false;
        double ambientTime = 0;
    };
    static State _state;
};

}  // namespace zorvik
