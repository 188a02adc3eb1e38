/*
 * Runs one state at a time: Enter makes a state current, and Update advances its clock and hands
 * the normalised time to its apply function. Start, SetTrigger, Play and the end of a non-looping
 * state all go through Enter, so the index, clock and finished flag change together.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace zorvik {

const Animator::State* Animator::Find(const std::string& name) const {
    for (const State& state : states)
        if (state.name == name) return &state;
    return nullptr;
}

void Animator::Enter(const State& state, float normalizedTime) {
    // The index comes from the element's address, so the state must live in `states` itself; a
    // copy would give a meaningless index.
    _current = int(&state - states.data());
    _elapsed = normalizedTime * state.duration;
    _finished = false;
    if (state.apply) state.apply(gameObject, normalizedTime);
}

void Animator::Start() {
    if (_current < 0 && !states.empty()) Enter(states.front(), 0.0f);
}

bool Animator::SetTrigger(const std::string& trigger) {
    const std::string& current = CurrentState();
    for (const Transition& transition : transitions) {
        if (transition.trigger != trigger) continue;
        if (!transition.from.empty() && transition.from != current) continue;
        // A matching transition whose target does not exist is passed over, and the search goes on
        // to later ones.
        if (const State* target = Find(transition.to)) {
            Enter(*target, 0.0f);
            return true;
        }
    }
    return false;
}

bool Animator::Play(const std::string& name, float normalizedTime) {
    const State* state = Find(name);
    if (!state) return false;
    Enter(*state, normalizedTime);
    return true;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    // `states` is public and may have shrunk since Enter, hence the upper bound check.
    return _current >= 0 && _current < int(states.size()) ? states[std::size_t(_current)].name
                                                          : none;
}

float Animator::NormalizedTime() const {
    if (_current < 0 || _current >= int(states.size())) return 0;
    const State& state = states[std::size_t(_current)];
    return state.duration > 0 ? _elapsed / state.duration : 1.0f;
}

void Animator::Update() {
    if (_current < 0 || _current >= int(states.size())) return;
    const State& state = states[std::size_t(_current)];
    if (state.duration <= 0 || _finished) return;
    _elapsed += (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
    float t = _elapsed / state.duration;
    if (t >= 1.0f) {
        if (state.loop) {
            // The overshoot carries into the next round: with a duration of 2 and 2.5 elapsed, t
            // is 1.25, becomes 0.25, and the clock restarts at 0.5.
            t = std::fmod(t, 1.0f);
            _elapsed = t * state.duration;
        } else {
            // The end pose is applied exactly before moving on, since a frame rarely lands on 1.
            // Time beyond the end is dropped: the next state starts at 0.
            if (state.apply) state.apply(gameObject, 1.0f);
            if (const State* next = state.next.empty() ? nullptr : Find(state.next)) {
                Enter(*next, 0.0f);
            } else {
                _elapsed = state.duration;
                _finished = true;
            }
            return;
        }
    }
    if (state.apply) state.apply(gameObject, t);
}

}  // namespace zorvik
