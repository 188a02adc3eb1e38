#pragma once
// Decides how long a desktop frame lasts: the target frame rate while anything moves, and at most
// 30 frames a second once nothing has moved for a moment (an idle menu), so an idle game does not
// keep the machine busy. A tap or a key wakes it at once.

namespace zorvik {

class FramePacer {
public:
    // Frames of stillness before the pacer slows down.
    static constexpr int kSettleFrames = 10;
    static constexpr int kIdleFrameRate = 30;

    // Anything that animates outside the renderer's view (UI motion, the developer overlay) calls
    // this during a frame to keep the full rate.
    static void MarkActive() { _marked = true; }

    // Ends a frame: whether the drawn picture changed and whether input arrived. Returns the
    // seconds the next frame should take.
    double EndFrame(bool sceneChanged, bool hadInput, int targetFrameRate);
    bool IsIdle() const { return _stillFrames >= kSettleFrames; }

private:
    static inline bool _marked = false;
    int _stillFrames = 0;
};

}  // namespace zorvik
