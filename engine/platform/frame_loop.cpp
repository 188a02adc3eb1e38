#include "engine/platform/frame_loop.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/redraw.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace zorvik {

namespace {

// A wait is cut into pieces this long so that a stop asked for by a signal is seen soon; waking
// with nothing due costs a poll, not a frame.
constexpr double kLongestWait = 0.5;
// Frames this far behind their schedule start counting afresh instead of racing to catch up.
constexpr double kBehindSchedule = 0.25;

std::atomic<bool> g_stopRequested{false};

}  // namespace

void FrameLoop::RequestStop() {
    g_stopRequested.store(true, std::memory_order_relaxed);
}

bool FrameLoop::IsStopRequested() {
    return g_stopRequested.load(std::memory_order_relaxed);
}

FrameLoop::FrameLoop(Scene& scene, Platform& platform)
    : _scene(scene), _platform(platform), _wasOnlyOnChange(Redraw::IsOnlyOnChange()) {
    Redraw::SetOnlyOnChange(true);
    Redraw::Request();
    _lastFrame = _nextFrame = _lastInput = platform.Seconds();
    _demand.AddMotion();  // the first frame comes at once
}

FrameLoop::~FrameLoop() {
    Redraw::SetOnlyOnChange(_wasOnlyOnChange);
    Time::SetResting(false);
}

void FrameLoop::Run() {
    while (Tick()) Wait();
}

double FrameLoop::FramePeriod() const {
    const int rate = Time::TargetFrameRate();
    return 1.0 / double(rate > 0 ? rate : 60);
}

bool FrameLoop::IsMoving() const {
    if (_drewLast) return true;
    return _demand.IsMoving() && !(_resting && _demand.IsAmbientOnly());
}

double FrameLoop::SecondsUntilDue() const {
    const double now = _platform.Seconds();
    if (IsMoving() || _inputWaiting) return std::max(0.0, _nextFrame - now);
    const double timer = _demand.NextTimer();
    if (!std::isfinite(timer)) return FrameDemand::kNever;
    // Never sooner than the next frame would be: a timer due now waits for the frame rate.
    return std::max(0.0, std::max(_lastFrame + timer, _nextFrame) - now);
}

bool FrameLoop::Tick() {
    if (_ended || _scene.IsQuitRequested()) return false;
    if (IsStopRequested()) {
        _scene.RequestQuit();
        return false;
    }
    if (!_inputWaiting) _inputWaiting = _platform.HasPendingEvents();
    if (SecondsUntilDue() > 0) return true;
    CatchUp(_platform.Seconds());
    if (!_platform.PumpEvents()) {
        _ended = true;
        return false;
    }
    _inputWaiting = false;
    RunFrame(_platform.Seconds(), Input::ArrivedThisFrame());
    return !_scene.IsQuitRequested();
}

void FrameLoop::Wait() {
    const double wait = SecondsUntilDue();
    if (wait <= 0) return;
    if (_inputWaiting) {
        // Input waits for its frame, at most one frame period away.
        _platform.SleepFor(wait);
        return;
    }
    _inputWaiting = _platform.WaitForEvents(std::min(wait, kLongestWait));
}

void FrameLoop::CatchUp(double now) {
    if (IsMoving()) return;  // frames came at the rate: nothing was slept through
    const double slept = now - _lastFrame - FramePeriod();
    if (slept <= 0) return;
    // A frame of its own that reads no input and draws nothing: it only brings time forward.
    Input::BeginFrame();
    Redraw::HoldNextFrame();
    Time::SetResting(_resting);
    _scene.Step(float(slept));
    _lastFrame += slept;
    _demand = _scene.TakeDemand();
}

void FrameLoop::RunFrame(double now, bool hadInput) {
    if (hadInput) {
        _lastInput = now;
        _resting = false;
    } else if (!_resting && now - _lastInput >= kRestAfterSeconds &&
               (!_demand.IsMoving() || _demand.IsAmbientOnly())) {
        _resting = true;
    }
    Time::SetResting(_resting);
    const bool wasMoving = IsMoving();
    const double delta = std::clamp(now - _lastFrame, 0.0, kLongestFrame);
    _lastFrame = now;
    if (!wasMoving || now - _nextFrame > kBehindSchedule) _nextFrame = now;
    _nextFrame += FramePeriod();

    _scene.Step(float(delta));
    ++_frames;
    _drewLast = Redraw::ThisFrame();
    if (_drewLast) {
        ++_drawn;
        _platform.Present();
    } else if (!wasMoving) {
        // A timer's frame that showed nothing new sets no pace: a press arriving just after it
        // is drawn at once instead of waiting out a frame period nobody saw.
        _nextFrame = now;
    }
    _demand = _scene.TakeDemand();
}

}  // namespace zorvik
