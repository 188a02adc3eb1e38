/*
 * Keeps one set of clocks for the whole program, moved on by Advance and put back to their
 * defaults by Reset, which spares the frame rate target.
 */
#include "engine/core/time.h"

namespace zorvik {

Time::State Time::_state;

void Time::Advance(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    _state.unscaledDeltaTime = unscaledDelta;
    _state.deltaTime = unscaledDelta * _state.timeScale;
    _state.unscaledTime += unscaledDelta;
    _state.time += _state.deltaTime;
    // Scaled too: 0.02 s at scale 0.5 adds 0.01.
    if (!_state.resting) _state.ambientTime += _state.deltaTime;
    ++_state.frameCount;
}

void Time::Reset() {
    const int fps = _state.targetFrameRate;
    _state = State{};
    _state.targetFrameRate = fps;
}

}  // namespace zorvik
