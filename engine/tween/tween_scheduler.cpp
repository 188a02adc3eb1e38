/*
 * Advances a scene's list of tweens once per frame and applies bulk commands by target. Callbacks
 * fired during Update may add or kill tweens, so nothing is erased until the walk is over: an
 * ended tween sets _dirty through NoteEnded, and Compact sweeps afterwards. Until then the list
 * can hold killed and nested entries, which the loops that act on or count tweens must skip.
 */
#include "engine/tween/tween_scheduler.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/sequence_state.h"
#include "engine/tween/tween_state.h"

namespace zorvik {

TweenScheduler::~TweenScheduler() {
    // Handles may outlive the scene: leave them a dead tween that no longer points here.
    for (const auto& state : _tweens) {
        // Cleared first so that Kill does not call NoteEnded on a scheduler being destroyed. The
        // silent kill keeps onKill from running during teardown.
        state->scheduler = nullptr;
        state->Kill(true);
        state->Release();
    }
}

TweenScheduler* TweenScheduler::Of(Scene* scene) {
    return scene ? &scene->System<TweenScheduler>() : nullptr;
}

void TweenScheduler::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::AfterUpdate) Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenScheduler::Update(float delta, float unscaledDelta) {
    if (_updating) return;
    _updating = true;
    const bool resting = Time::IsResting();
    // Tweens made by callbacks during this update are past `count` and wait for the next one.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The index and this reference to the state itself survive an Add from a callback, which
        // may move the vector's storage; an iterator would not.
        detail::TweenState& state = *_tweens[i];
        if (state.IsNested() || state.IsKilled()) continue;
        if (!state.target.IsAlive()) {
            state.Kill(true);  // paused or kept ones too: nothing is left to tween
            continue;
        }
        if (state.IsComplete() || (resting && state.loops < 0)) continue;
        state.Advance(state.unscaled ? unscaledDelta : delta);
    }
    // Must be cleared before Compact, which does nothing while it is set.
    _updating = false;
    Compact();
}

// Only at the end of an update: a tween killed from inside a callback is released after the
// callback has returned, never under it.
void TweenScheduler::Compact() {
    if (!_dirty || _updating) return;
    _dirty = false;
    std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenState>& state) {
        if (state->IsNested()) return true;  // its sequence runs it now
        if (!state->IsKilled()) return false;
        // Handles may keep the dead state alive, so its callbacks and what they captured are freed
        // now.
        state->Release();
        return true;
    });
}

Tween TweenScheduler::Add(std::shared_ptr<detail::TweenState> state) {
    if (!state) return Tween();
    state->scheduler = this;
    _tweens.push_back(state);
    return Tween(std::move(state));
}

// `visit` gets the top-level tweens on the target that are not killed, and returns whether each
// one counts. For a sequence on another target, `visit.Nested` returns how many of its steps were
// hit. A sequence that itself matches is treated as a whole.
template <class Visit>
int TweenScheduler::ForTarget(const TweenTarget& target, Visit&& visit) {
    if (target.IsEmpty()) return 0;
    int count = 0;
    // Tweens made by the callbacks of the ones visited are left alone.
    const std::size_t size = _tweens.size();
    for (std::size_t i = 0; i < size; ++i) {
        // A copy, so the state stays alive through callbacks that run under `visit`.
        const std::shared_ptr<detail::TweenState> state = _tweens[i];
        if (state->IsNested() || state->IsKilled()) continue;
        if (state->target == target) {
            if (visit(*state)) ++count;
        } else if (auto* sequence = dynamic_cast<detail::SequenceState*>(state.get())) {
            count += visit.Nested(*sequence);
        }
    }
    return count;
}

namespace {

// What Kill does to each tween on the target, and to the steps on it inside other sequences.
struct KillVisit {
    const TweenTarget& target;
    bool complete;
    bool operator()(detail::TweenState& state) const {
        // Complete may already kill the tween through autoKill; the Kill that follows is then a
        // no-op.
        if (complete) state.Complete();
        state.Kill(false);
        return true;
    }
    int Nested(detail::SequenceState& sequence) const {
        return sequence.KillStepsOn(target, complete);
    }
};

template <class Action>
struct TopLevelVisit {
    Action action;
    bool operator()(detail::TweenState& state) const { return action(state); }
    // Steps take their pause and progress from their sequence, so they are neither touched nor
    // counted.
    int Nested(detail::SequenceState&) const { return 0; }
};
template <class Action>
TopLevelVisit(Action) -> TopLevelVisit<Action>;

}  // namespace

int TweenScheduler::Kill(const TweenTarget& target, bool complete) {
    return ForTarget(target, KillVisit{target, complete});
}

// Does not go through ForTarget, where an empty target matches nothing. A sequence counts as one,
// whatever its steps.
int TweenScheduler::KillAll(bool complete) {
    int count = 0;
    const std::size_t size = _tweens.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::shared_ptr<detail::TweenState> state = _tweens[i];
        if (state->IsNested() || state->IsKilled()) continue;
        if (complete) state->Complete();
        state->Kill(false);
        ++count;
    }
    return count;
}

int TweenScheduler::Pause(const TweenTarget& target) {
    return ForTarget(target, TopLevelVisit{[](detail::TweenState& state) {
                         // Returning false leaves it out of the count, which covers the tweens
                         // actually changed.
                         if (state.IsPaused()) return false;
                         state.Pause();
                         return true;
                     }});
}

int TweenScheduler::Play(const TweenTarget& target) {
    return ForTarget(target, TopLevelVisit{[](detail::TweenState& state) {
                         if (!state.IsPaused()) return false;
                         state.Play();
                         return true;
                     }});
}

int TweenScheduler::Complete(const TweenTarget& target) {
    return ForTarget(target, TopLevelVisit{[](detail::TweenState& state) {
                         if (state.IsComplete()) return false;
                         state.Complete();
                         return true;
                     }});
}

bool TweenScheduler::IsTweening(const TweenTarget& target) const {
    if (target.IsEmpty()) return false;
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& state) {
        // A paused or waiting tween still counts, but a step inside a sequence does not.
        return !state->IsNested() && state->IsRunning() && state->target == target;
    });
}

void TweenScheduler::ReportDemand(FrameDemand& demand) const {
    for (const auto& state : _tweens) {
        if (state->IsNested() || !state->IsRunning() || state->IsPaused()) continue;
        const double wait = double(state->delay) - state->Position();
        if (state->IsStarted() || wait <= 0) {
            demand.AddMotion(state->loops < 0);
        } else if (state->unscaled) {
            demand.AddTimer(wait);
        } else if (Time::TimeScale() > 0) {
            // Timers take real seconds: 0.5 s of waiting at a time scale of 0.5 becomes 1 s. At
            // scale 0 no timer is added, since the wait would not run down.
            demand.AddTimer(wait / double(Time::TimeScale()));
        }
    }
}

std::size_t TweenScheduler::ActiveCount() const {
    return std::size_t(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& state) {
        return !state->IsNested() && !state->IsKilled() && state->target.IsAlive();
    }));
}

}  // namespace zorvik
