#pragma once
// The run state of one tween, held by its scheduler (or its sequence) and shared with the handles.
// Its value at any moment is computed from its position in time, never accumulated frame by frame,
// so a long frame, a pause or a jump to the end all land on exactly the right value.
// Engine-internal: game code uses the handles and the functions of tween.h.

#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_target.h"

namespace zorvik {

class TweenScheduler;

namespace detail {

class SequenceState;

class TweenState {
    // Run state first: with the options below it, what an update reads sits in one cache line.
    double _position = 0;
    int _passesDone = 0;  // OnStepComplete fired for this many passes
    bool _started = false;
    bool _paused = false;
    bool _completed = false;
    bool _killed = false;
    SequenceState* _parent = nullptr;

public:
    // The callbacks and a custom curve, kept apart: most tweens have none of them.
    struct Hooks {
        std::function<float(float)> easeCurve;
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    };

    TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;
    virtual ~TweenState() = default;

    // ---- options
    float delay = 0;
    float duration = 0;
    int loops = 1;  // passes in all; -1 for endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    bool from = false;
    bool fromRelative = false;
    bool autoKill = true;
    bool easeParamSet = false;
    float easeParam = 0;  // Back overshoot or Elastic amplitude, when easeParamSet
    float easePeriod = 0;
    TweenScheduler* scheduler = nullptr;
    TweenTarget target;

    // Made on first use.
    Hooks& MutableHooks();
    const Hooks* GetHooks() const { return _hooks.get(); }

    // ---- where it stands
    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _completed; }
    bool IsStarted() const { return _started; }
    bool IsPaused() const { return _paused; }
    // Playing or waiting: not killed, not complete, and its target still there.
    bool IsRunning() const { return !_killed && !_completed && target.IsAlive(); }
    bool IsNested() const { return _parent != nullptr; }
    SequenceState* Parent() const { return _parent; }
    double Position() const { return _position; }
    int CompletedPasses() const { return _passesDone; }
    // Seconds of all passes (infinity when endless).
    double TotalDuration() const;
    // Delay plus all passes; what the tween takes up in a sequence (endless counts once).
    double Span() const;

    // ---- control
    // Moves the tween to `position` seconds after its creation (its delay included), applying the
    // value and firing the callbacks crossed on the way. Time may run backwards inside a sequence.
    void SetPosition(double position);
    // Advances a top-level tween by one frame's delta.
    void Advance(double delta) {
        if (!_paused && !_killed && !_completed) SetPosition(_position + delta);
    }
    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    void Restart(bool includeDelay);
    void Complete();
    // Stops it; OnKill fires unless `silently` (its target went away).
    void Kill(bool silently = false);
    // Forgets which passes and callbacks fired, for a sequence starting a pass again.
    virtual void Rewind();
    // Shows the start values again (restarts), firing nothing.
    virtual void ShowStart();
    // Drops the callbacks and captured targets once the tween is dead (outside its callbacks).
    virtual void Release();

protected:
    using Hook = std::function<void()> Hooks::*;

    // Reads the start values (the tween is starting after its delay).
    virtual void Capture() {}
    // Shows pass `pass` at `local` seconds into it (`fraction` of the pass).
    virtual void RenderPass(int pass, double local, double fraction);
    // Shows the value at eased time `eased`; `linear` is the uneased time; `increments` is the
    // number of whole changes an Incremental loop has added so far.
    virtual void Apply(float eased, float linear, int increments) {
        (void)eased, (void)linear, (void)increments;
    }
    // Also stops whatever it runs (a sequence's steps).
    virtual void OnKilled(bool silently) { (void)silently; }
    // False (and it dies silently) once its target is gone; false once it was killed or completed.
    bool StillRunning() {
        if (_killed || _completed) return false;
        return target.IsAlive() || DieWithTarget();
    }
    float EaseAt(float t) const;
    void Fire(Hook hook);
    void Fire(const std::function<void()>& callback);

private:
    friend class SequenceState;
    void Finish();
    void Start();
    bool DieWithTarget();

    std::unique_ptr<Hooks> _hooks;
};

}  // namespace detail
}  // namespace zorvik
