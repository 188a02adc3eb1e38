/*
 * Turns calls on a handle into reads and writes on the shared TweenState behind it, for Tween and
 * Sequence alike. Queries are worked out from that state on demand, setters write its option
 * fields or hooks, and playback control passes through IsActive first. Delay, relative and from
 * are refused once the tween has started, delay and loops once it sits in a sequence. A handle
 * with no state reads as inactive or zero.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_state.h"

namespace zorvik {

template <class Self>
bool BasicTween<Self>::IsActive() const {
    // The target is checked as well as the killed flag because the scheduler marks such a tween
    // dead at its next update, and the handle should read as inactive before that.
    return _state && !_state->IsKilled() && _state->target.IsAlive();
}

template <class Self>
bool BasicTween<Self>::IsPlaying() const {
    return IsActive() && !_state->IsPaused() && !_state->IsComplete();
}

template <class Self>
bool BasicTween<Self>::IsPaused() const {
    return IsActive() && _state->IsPaused();
}

template <class Self>
bool BasicTween<Self>::IsComplete() const {
    return _state && _state->IsComplete();
}

template <class Self>
float BasicTween<Self>::Elapsed(bool includeLoops) const {
    if (!_state) return 0;
    const double total = _state->TotalDuration();
    // Position counts the delay too, so it is taken off, and the wait itself clamps to 0. With
    // delay 0.25, duration 0.5, 3 loops and position 1.5, 1.25 s are played, 0.25 of them in the
    // current pass.
    const double played = std::clamp(_state->Position() - double(_state->delay), 0.0, total);
    if (includeLoops || _state->duration <= 0) return float(played);
    // At the end fmod would wrap to 0, so a finished tween reports its full pass.
    if (_state->IsComplete()) return _state->duration;
    return float(std::fmod(played, double(_state->duration)));
}

template <class Self>
float BasicTween<Self>::Duration(bool includeLoops) const {
    if (!_state) return 0;
    return includeLoops ? float(_state->TotalDuration()) : _state->duration;
}

template <class Self>
float BasicTween<Self>::Delay() const {
    return _state ? _state->delay : 0.0f;
}

template <class Self>
int BasicTween<Self>::CompletedLoops() const {
    return _state ? _state->CompletedPasses() : 0;
}

// Position is measured with the delay in it, so a change after the start would shift the time
// already played. Negative delays become 0.
template <class Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
    // A step's place in its sequence was fixed when it joined.
    if (_state && !_state->IsStarted() && !_state->IsNested())
        _state->delay = std::max(seconds, 0.0f);
    return This();
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease) {
    if (_state) {
        _state->ease = ease;
        _state->easeParamSet = false;
        // EaseAt prefers a custom curve over the enum, so an old curve must go for this ease to
        // show. Testing GetHooks first avoids allocating hooks just to clear one.
        if (_state->GetHooks()) _state->MutableHooks().easeCurve = nullptr;
    }
    return This();
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (_state) {
        _state->ease = ease;
        _state->easeParam = overshootOrAmplitude;
        _state->easePeriod = period;
        _state->easeParamSet = true;
        if (_state->GetHooks()) _state->MutableHooks().easeCurve = nullptr;
    }
    return This();
}

template <class Self>
Self& BasicTween<Self>::SetEase(std::function<float(float)> curve) {
    if (_state) _state->MutableHooks().easeCurve = std::move(curve);
    return This();
}

template <class Self>
Self& BasicTween<Self>::SetLoops(int loops, LoopType type) {
    if (_state && !_state->IsNested()) {
        // Any negative count is stored as -1, the endless mark.
        _state->loops = loops < 0 ? -1 : std::max(loops, 1);
        _state->loopType = type;
    }
    return This();
}

template <class Self>
Self& BasicTween<Self>::SetRelative(bool relative) {
    if (_state && !_state->IsStarted()) _state->relative = relative;
    return This();
}

template <class Self>
Self& BasicTween<Self>::From(bool relative) {
    if (_state && !_state->IsStarted()) {
        _state->from = true;
        _state->fromRelative = relative;
    }
    return This();
}

template <class Self>
Self& BasicTween<Self>::SetUnscaled(bool unscaled) {
    if (_state) _state->unscaled = unscaled;
    return This();
}

template <class Self>
Self& BasicTween<Self>::SetTarget(TweenTarget target) {
    if (_state) _state->target = std::move(target);
    return This();
}

template <class Self>
Self& BasicTween<Self>::SetAutoKill(bool autoKill) {
    // Read after onComplete has fired, so that callback can still turn it off and keep the tween.
    if (_state) _state->autoKill = autoKill;
    return This();
}

template <class Self>
Self& BasicTween<Self>::OnStart(std::function<void()> callback) {
    // There is one slot per event: a second call replaces the earlier callback.
    if (_state) _state->MutableHooks().onStart = std::move(callback);
    return This();
}

template <class Self>
Self& BasicTween<Self>::OnUpdate(std::function<void()> callback) {
    if (_state) _state->MutableHooks().onUpdate = std::move(callback);
    return This();
}

template <class Self>
Self& BasicTween<Self>::OnStepComplete(std::function<void()> callback) {
    if (_state) _state->MutableHooks().onStepComplete = std::move(callback);
    return This();
}

template <class Self>
Self& BasicTween<Self>::OnComplete(std::function<void()> callback) {
    if (_state) _state->MutableHooks().onComplete = std::move(callback);
    return This();
}

template <class Self>
Self& BasicTween<Self>::OnKill(std::function<void()> callback) {
    if (_state) _state->MutableHooks().onKill = std::move(callback);
    return This();
}

// Steps of a sequence follow their sequence; only Kill reaches them on their own.
template <class Self>
void BasicTween<Self>::Pause() {
    if (IsActive() && !_state->IsNested()) _state->Pause();
}

template <class Self>
void BasicTween<Self>::Play() {
    if (IsActive() && !_state->IsNested()) _state->Play();
}

template <class Self>
void BasicTween<Self>::TogglePause() {
    if (IsPaused()) {
        Play();
    } else {
        Pause();
    }
}

template <class Self>
void BasicTween<Self>::Restart(bool includeDelay) {
    if (IsActive() && !_state->IsNested()) _state->Restart(includeDelay);
}

template <class Self>
void BasicTween<Self>::Complete() {
    if (IsActive() && !_state->IsNested()) _state->Complete();
}

template <class Self>
void BasicTween<Self>::Kill(bool complete) {
    if (!IsActive()) return;
    // With autoKill on, completing already kills the tween; the Kill below then returns at once,
    // so onKill fires a single time. For a step of a sequence, `complete` is ignored.
    if (complete && !_state->IsNested()) _state->Complete();
    _state->Kill(false);
}

// The member bodies live here, so a further handle type needs its own instantiation line or it
// will not link.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

}  // namespace zorvik
