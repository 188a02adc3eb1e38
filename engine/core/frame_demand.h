#pragma once
// What a scene asks of the frame loop after a frame: the next frame at the frame rate because
// something moves, or nothing until input arrives or its next timer is due. The scene's systems
// fill it in from what they run (tweens, routines, particles, the picture itself), so a new screen
// needs no flag of its own; a component that keeps time in its own Update says so with Request.

#include <limits>

namespace zorvik {

class FrameDemand {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // Something moves. Ambient motion is endless decoration (a looping pulse, the sea), which may
    // rest once nobody has touched the game for a while.
    void AddMotion(bool ambient = false);
    // Something is due `seconds` of real time from now (0 or less: at the next frame).
    void AddTimer(double seconds);

    bool IsMoving() const { return _moving || _ambient; }
    // Only decoration moves.
    bool IsAmbientOnly() const { return _ambient && !_moving; }
    // Real seconds until the earliest timer, kNever without one.
    double NextTimer() const { return _nextTimer; }
    void Merge(const FrameDemand& other);

    // For components: keep the frames coming (something of theirs moves this frame), or wake the
    // game `seconds` of real time from now. Collected until the scene's next report.
    static void RequestFrame() { Pending().AddMotion(); }
    // The same for endless decoration, which may rest.
    static void RequestAmbientFrame() { Pending().AddMotion(true); }
    static void RequestWakeIn(double seconds) { Pending().AddTimer(seconds); }
    // Takes what components asked for since the last call.
    static FrameDemand TakeRequests();

private:
    static FrameDemand& Pending();

    bool _moving = false;
    bool _ambient = false;
    double _nextTimer = kNever;
};

}  // namespace zorvik
