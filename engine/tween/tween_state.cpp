#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween_scheduler.h"

namespace zorvik::detail {

namespace {
// Frame deltas summed in floats land a hair either side of an authored boundary; this much short of
// the end still counts as the end.
constexpr double kEpsilon = 1e-6;
}  // namespace

double TweenState::TotalDuration() const {
    // Endless loops of nothing would never end; they count as one pass.
    if (loops < 0) return duration > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return double(duration) * double(std::max(loops, 1));
}

double TweenState::Span() const {
    return double(delay) + double(duration) * double(loops < 0 ? 1 : std::max(loops, 1));
}

TweenState::Hooks& TweenState::MutableHooks() {
    if (!_hooks) _hooks = std::make_unique<Hooks>();
    return *_hooks;
}

bool TweenState::DieWithTarget() {
    Kill(true);
    return false;
}

void TweenState::Fire(Hook hook) {
    if (_hooks && (*_hooks.*hook)) (*_hooks.*hook)();
}

void TweenState::Fire(const std::function<void()>& callback) {
    if (callback) callback();
}

float TweenState::EaseAt(float t) const {
    if (_hooks && _hooks->easeCurve) return _hooks->easeCurve(t);
    return easeParamSet ? Evaluate(ease, t, easeParam, easePeriod) : Evaluate(ease, t);
}

void TweenState::Start() {
    _started = true;
    Capture();
    Fire(&Hooks::onStart);
}

void TweenState::SetPosition(double position) {
    if (!StillRunning()) return;
    _position = std::max(position, 0.0);
    const double played = _position - double(delay);
    if (played < -kEpsilon) {
        // Still waiting; a sequence running backwards through the delay shows the start.
        if (_started) RenderPass(0, 0.0, 0.0);
        return;
    }
    if (!_started) {
        Start();
        if (!StillRunning()) return;
    }

    // Which pass the tween is in, and how far into it.
    const bool endless = loops < 0 && duration > 0;
    const int passes = endless ? -1 : std::max(loops, 1);
    int pass = 0;
    double local = 0;
    double fraction = 1;
    bool done = false;
    if (!endless && played >= TotalDuration() - kEpsilon) {
        pass = passes - 1;
        local = duration;
        done = true;
    } else {
        const double passesPlayed = std::max(played, 0.0) / double(duration);
        const double whole = std::floor(passesPlayed);
        pass = int(whole);
        fraction = passesPlayed - whole;
        local = fraction * double(duration);
    }

    RenderPass(pass, local, fraction);
    if (!StillRunning()) return;
    Fire(&Hooks::onUpdate);
    if (!StillRunning()) return;
    const int ended = done ? passes : pass;
    while (_passesDone < ended) {
        ++_passesDone;
        Fire(&Hooks::onStepComplete);
        if (!StillRunning()) return;
    }
    if (done) Finish();
}

void TweenState::RenderPass(int pass, double, double fraction) {
    float t = duration > 0 ? std::clamp(float(fraction), 0.0f, 1.0f) : 1.0f;
    if (loopType == LoopType::Yoyo && pass % 2 == 1) t = 1.0f - t;
    Apply(EaseAt(t), t, loopType == LoopType::Incremental ? pass : 0);
}

void TweenState::ShowStart() {
    if (_started) RenderPass(0, 0.0, 0.0);
}

void TweenState::Finish() {
    if (_parent) {
        // A step ends once per pass of its sequence, which replays it on the next pass.
        Fire(&Hooks::onComplete);
        return;
    }
    _completed = true;
    if (scheduler) scheduler->NoteEnded();
    Fire(&Hooks::onComplete);
    if (autoKill && !_killed) Kill(false);
}

void TweenState::Complete() {
    if (!StillRunning()) return;
    if (loops < 0) {
        // An endless tween ends with the pass it is in.
        const double played = std::max(_position - double(delay), 0.0);
        loops = duration > 0 ? int(std::floor(played / double(duration))) + 1 : 1;
    }
    SetPosition(double(delay) + TotalDuration());
}

void TweenState::Restart(bool includeDelay) {
    if (_killed || !target.IsAlive()) return;
    _completed = false;
    _paused = false;
    ShowStart();
    Rewind();
    _position = includeDelay ? 0.0 : double(delay);
}

void TweenState::Rewind() {
    _passesDone = 0;
}

void TweenState::Kill(bool silently) {
    if (_killed) return;
    _killed = true;
    if (scheduler) scheduler->NoteEnded();
    OnKilled(silently);
    if (!silently) Fire(&Hooks::onKill);
}

void TweenState::Release() {
    _hooks.reset();
}

}  // namespace zorvik::detail
