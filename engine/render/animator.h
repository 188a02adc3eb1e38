#pragma once
// A small state machine of named states that code drives with triggers or by playing a state.
// Each state may animate the object over its duration through an apply function of normalised time
// (a box lid swinging open); a state with a next state moves on when it ends.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace zorvik {

class Animator : public Component {
public:
    struct State {
        std::string name;
        float duration = 0;  // seconds; 0 means it applies once and holds
        bool loop = false;
        std::string next;  // entered when a non-looping state ends, if set
        std::function<void(GameObject& object, float normalizedTime)> apply;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string trigger;
        std::string to;
    };

    std::vector<State> states;  // the first is the entry state
    std::vector<Transition> transitions;
    float speed = 1.0f;
    // Advance in real time, so that a slow motion of the game does not slow the animation.
    bool unscaledTime = false;

    // Fires a trigger: the first transition from the current state (or any) with it is taken.
    // Returns false when no transition takes it.
    bool SetTrigger(const std::string& trigger);
    // Enters a state by name from its start; false when there is none.
    bool Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& CurrentState() const;
    float NormalizedTime() const;
    bool IsInState(const std::string& name) const { return CurrentState() == name; }

protected:
    void Start() override;
    void Update() override;

private:
    const State* Find(const std::string& name) const;
    void Enter(const State& state, float normalizedTime);

    int _current = -1;
    float _elapsed = 0;
    bool _finished = false;
};

}  // namespace zorvik
