#include "engine/tween/sequence_state.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_scheduler.h"

namespace zorvik::detail {

namespace {
constexpr double kEpsilon = 1e-6;
// A frame that jumps over more passes than this (an endless, very short sequence after the game
// was suspended) replays only the last ones.
constexpr int kMaxCatchUpPasses = 1000;
}  // namespace

bool SequenceState::Adopt(const std::shared_ptr<TweenState>& tween) {
    if (IsLocked()) {
        Log::Warning("tween: a sequence cannot take new steps once it has started");
        return false;
    }
    if (!tween) return false;
    if (tween.get() == this || tween->IsNested() || tween->IsStarted() || tween->IsKilled()) {
        Log::Warning("tween: only a fresh tween that is in no other sequence can join a sequence");
        return false;
    }
    tween->_parent = this;
    if (tween->loops < 0) tween->loops = 1;
    // The sequence runs it from now on; the scheduler only has to forget it.
    if (tween->scheduler) tween->scheduler->NoteEnded();
    tween->scheduler = nullptr;
    return true;
}

void SequenceState::Place(std::shared_ptr<TweenState> tween, double at) {
    Step step;
    step.span = tween->Span();
    step.at = at;
    step.tween = std::move(tween);
    duration = float(std::max(double(duration), at + step.span));
    _lastAt = at;
    _steps.push_back(std::move(step));
}

void SequenceState::Shift(double seconds) {
    for (Step& step : _steps) step.at += seconds;
    duration = float(double(duration) + seconds);
    _lastAt += seconds;
}

bool SequenceState::Append(std::shared_ptr<TweenState> tween) {
    if (!Adopt(tween)) return false;
    Place(std::move(tween), duration);
    return true;
}

bool SequenceState::Prepend(std::shared_ptr<TweenState> tween) {
    if (!Adopt(tween)) return false;
    Shift(tween->Span());
    Place(std::move(tween), 0.0);
    return true;
}

bool SequenceState::Join(std::shared_ptr<TweenState> tween) {
    if (!Adopt(tween)) return false;
    Place(std::move(tween), _lastAt);
    return true;
}

bool SequenceState::Insert(double at, std::shared_ptr<TweenState> tween) {
    if (!Adopt(tween)) return false;
    Place(std::move(tween), std::max(at, 0.0));
    return true;
}

bool SequenceState::AppendInterval(double seconds) {
    if (IsLocked() || seconds <= 0) return false;
    duration = float(double(duration) + seconds);
    return true;
}

bool SequenceState::PrependInterval(double seconds) {
    if (IsLocked() || seconds <= 0) return false;
    Shift(seconds);
    return true;
}

bool SequenceState::InsertCallback(double at, std::function<void()> callback) {
    if (IsLocked()) {
        Log::Warning("tween: a sequence cannot take new steps once it has started");
        return false;
    }
    if (!callback) return false;
    Step step;
    step.callback = std::move(callback);
    step.at = std::max(at, 0.0);
    duration = float(std::max(double(duration), step.at));
    _steps.push_back(std::move(step));
    return true;
}

void SequenceState::Capture() {
    // Steps run in time order; steps at the same time in the order they were added.
    std::stable_sort(_steps.begin(), _steps.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
}

bool SequenceState::PassRunsForward(int pass) const {
    return !(loopType == LoopType::Yoyo && pass % 2 == 1);
}

void SequenceState::BeginPass(int pass) {
    const bool forward = PassRunsForward(pass);
    if (pass > 0 && loopType != LoopType::Yoyo) ShowStart();
    for (Step& step : _steps) {
        step.reached = false;
        step.atStart = false;
        step.atEnd = false;
        // Steps replay (and fire their callbacks) on every forward pass; a backward pass only
        // winds them back.
        if (forward && step.tween) step.tween->Rewind();
    }
    _pass = pass;
    _cursor = forward ? 0.0 : double(duration);
}

void SequenceState::RenderPass(int pass, double local, double) {
    if (pass > _pass) {
        if (_pass >= 0) {
            Seek(PassRunsForward(_pass) ? double(duration) : 0.0, PassRunsForward(_pass));
            if (!StillRunning()) return;
        }
        const int first = std::max(_pass + 1, pass - kMaxCatchUpPasses);
        for (int p = first; p < pass; ++p) {
            BeginPass(p);
            Seek(PassRunsForward(p) ? double(duration) : 0.0, PassRunsForward(p));
            if (!StillRunning()) return;
        }
        BeginPass(pass);
    } else if (pass < _pass) {
        // Only a parent sequence running backwards winds a nested one back over its passes.
        _pass = pass;
    }
    const bool forward = PassRunsForward(pass);
    const double to = forward ? local : double(duration) - local;
    // Time runs the pass's way, unless a parent sequence running backwards winds this one back.
    bool ahead = forward;
    if (to > _cursor + kEpsilon) ahead = true;
    if (to < _cursor - kEpsilon) ahead = false;
    Seek(to, ahead);
}

void SequenceState::Seek(double to, bool forward) {
    _cursor = to;
    const std::size_t count = _steps.size();
    for (std::size_t k = 0; k < count; ++k) {
        Step& step = _steps[forward ? k : count - 1 - k];
        SeekStep(step, to, forward);
        if (!StillRunning()) return;
    }
}

void SequenceState::SeekStep(Step& step, double to, bool forward) {
    if (step.callback) {
        const bool crossed = forward ? to >= step.at - kEpsilon : to <= step.at + kEpsilon;
        if (!step.reached && crossed) {
            step.reached = true;
            Fire(step.callback);
        }
        return;
    }
    // The step's own flags and times decide first; its tween (elsewhere in memory) is read only
    // when the step is really moving.
    const double local = to - step.at;
    if (forward) {
        if (step.atEnd || local < -kEpsilon) return;
        TweenState& tween = *step.tween;
        if (tween.IsKilled()) return;
        step.reached = true;
        step.atStart = false;
        if (local >= step.span - kEpsilon) {
            step.atEnd = true;
            tween.SetPosition(step.span);
        } else {
            tween.SetPosition(local);
        }
        return;
    }
    // Backwards: a step is wound back once the time is inside it, down to its start.
    if (step.atStart || local > step.span + kEpsilon) return;
    TweenState& tween = *step.tween;
    if (tween.IsKilled() || !tween.IsStarted()) return;
    step.reached = true;
    step.atEnd = false;
    if (local <= kEpsilon) {
        step.atStart = true;
        tween.SetPosition(0.0);
    } else {
        tween.SetPosition(local);
    }
}

void SequenceState::ShowStart() {
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it)
        if (it->tween && !it->tween->IsKilled()) it->tween->ShowStart();
}

void SequenceState::Rewind() {
    TweenState::Rewind();
    _pass = -1;
    _cursor = 0;
    for (Step& step : _steps) {
        step.reached = false;
        step.atStart = false;
        step.atEnd = false;
        if (step.tween) step.tween->Rewind();
    }
}

void SequenceState::OnKilled(bool silently) {
    for (Step& step : _steps)
        if (step.tween) step.tween->Kill(silently);
}

int SequenceState::KillStepsOn(const TweenTarget& on, bool complete) {
    int count = 0;
    for (Step& step : _steps) {
        if (!step.tween || step.tween->IsKilled()) continue;
        if (auto* nested = dynamic_cast<SequenceState*>(step.tween.get()))
            count += nested->KillStepsOn(on, complete);
        if (!(step.tween->target == on)) continue;
        if (complete && step.tween->IsStarted() && !step.atEnd) {
            step.atEnd = true;
            step.tween->SetPosition(step.span);
        }
        step.tween->Kill(false);
        ++count;
    }
    return count;
}

void SequenceState::Release() {
    TweenState::Release();
    for (Step& step : _steps)
        if (step.tween) step.tween->Release();
    _steps.clear();
}

}  // namespace zorvik::detail
