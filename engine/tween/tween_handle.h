#pragma once
// The caller's side of a tween: a cheap handle on run state that the scheduler owns. A handle may
// be kept as long as one likes; once its tween has died, queries answer "not active" and every call
// is a no-op. Options return the handle, so they chain:
//     tween::Move(transform, end, 0.2f).SetDelay(0.3f).SetEase(Ease::OutBack);

#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"

namespace zorvik {

namespace detail {
class TweenState;
}

// How a looping tween starts its next pass.
enum class LoopType : unsigned char {
    Restart,      // from the start again
    Yoyo,         // back and forth: every other pass runs backwards
    Incremental,  // each pass continues from where the last one ended, by the same change
};

template <class Self>
class BasicTween {
public:
    // True if this handle was ever given a tween (dead or alive).
    explicit operator bool() const { return _state != nullptr; }
    void Reset() { _state.reset(); }

    // Alive in its scheduler: waiting out its delay, playing, paused, or complete but kept.
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Reached its end (also after it died of it); false for a tween killed before its end.
    bool IsComplete() const;
    // Seconds played after the delay: within the current pass, or over all passes.
    float Elapsed(bool includeLoops = true) const;
    // One pass, or every pass (infinity for endless loops).
    float Duration(bool includeLoops = false) const;
    float Delay() const;
    int CompletedLoops() const;

    Self& SetDelay(float seconds);
    // The default is Ease::OutQuad. The second form sets the Back overshoot or Elastic amplitude.
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = ease::kElasticPeriod);
    // A custom curve of t in [0, 1] (an authored animation curve).
    Self& SetEase(std::function<float(float)> curve);
    // `loops` passes in all; -1 loops forever. 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // The given end value becomes the start, and the tween runs to the value the target has when
    // the tween starts. Set before the tween starts.
    Self& From(bool relative = false);
    // Runs in real time: a time scale of 0 does not stop it.
    Self& SetUnscaled(bool unscaled = true);
    Self& SetTarget(TweenTarget target);
    // By default a tween dies when it completes; one that is kept can be restarted.
    Self& SetAutoKill(bool autoKill);

    // Once, when it starts playing after its delay (its start value has just been read).
    Self& OnStart(std::function<void()> callback);
    // After every update of the value.
    Self& OnUpdate(std::function<void()> callback);
    // At the end of every pass, the last one included.
    Self& OnStepComplete(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    // When it dies, completed or killed; not when it dies silently with its target.
    Self& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing again (also after completing, if it was kept).
    void Restart(bool includeDelay = true);
    // Jumps to the end (of the current pass, for endless loops), firing OnComplete.
    void Complete();
    // Stops it now; with `complete` it jumps to its end first.
    void Kill(bool complete = false);

    const std::shared_ptr<detail::TweenState>& State() const { return _state; }

protected:
    BasicTween() = default;
    explicit BasicTween(std::shared_ptr<detail::TweenState> state) : _state(std::move(state)) {}
    Self& This() { return static_cast<Self&>(*this); }

    std::shared_ptr<detail::TweenState> _state;
};

class Sequence;

// A handle on any tween, sequences included.
class Tween : public BasicTween<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : BasicTween(std::move(state)) {}
    Tween(const Sequence& sequence);
};

}  // namespace zorvik
