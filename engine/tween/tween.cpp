/*
 * Creates tweens that aren't tied to a transform and controls running ones by target. The creating
 * functions fill in a state and pass it through detail::Schedule, which picks the scene and hands
 * the state to that scene's scheduler. The control functions look up the scheduler of the target's
 * scene, or of the current scene if the target has none, and report 0 or false when there is no
 * scheduler.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/tween/sequence_state.h"

namespace zorvik::tween {

namespace {

// A tween that only waits: the body of a delayed call.
class CallState final : public zorvik::detail::TweenState {};

Scene* SceneFor(const TweenTarget& target) {
    if (Scene* scene = target.OwnerScene()) return scene;
    return Scene::Current();
}

}  // namespace

Tween detail::Schedule(std::shared_ptr<zorvik::detail::TweenState> state, Scene* scene) {
    if (!scene) scene = Scene::Current();
    // The state is killed before it is wrapped, so the caller gets a dead handle instead of one
    // that waits forever.
    if (!scene) {
        Log::Warning("tween: no scene to run a tween in; it is dropped");
        state->Kill(true);
        return Tween(std::move(state));
    }
    return scene->System<TweenScheduler>().Add(std::move(state));
}

Tween Color(TweenTarget target, std::function<Rgba()> get, std::function<void(Rgba)> set, Rgba end,
            float duration) {
    return To<Rgba>(std::move(target), std::move(get), std::move(set), end, duration);
}

Tween Fade(TweenTarget target, std::function<Rgba()> get, std::function<void(Rgba)> set,
           float alpha, float duration) {
    auto readAlpha = [get] { return get ? get().a : 1.0f; };
    // Captures `get` as well, because each write rereads the colour and replaces only its alpha.
    // If either function is empty, nothing is written.
    auto writeAlpha = [get, set](float value) {
        if (!get || !set) return;
        set(get().WithAlpha(value));
    };
    return To<float>(std::move(target), readAlpha, writeAlpha, alpha, duration);
}

Tween Fade(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
           float alpha, float duration) {
    return To<float>(std::move(target), std::move(get), std::move(set), alpha, duration);
}

Sequence MakeSequence() {
    auto state = std::make_shared<zorvik::detail::SequenceState>();
    // Scheduled while still empty; the steps are added afterwards through the returned handle,
    // which shares this state.
    return Sequence(detail::Schedule(state).State());
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    auto state = std::make_shared<CallState>();
    // The wait is the tween's delay. Negative seconds become 0.
    state->delay = seconds > 0 ? seconds : 0;
    state->unscaled = unscaled;
    state->ease = Ease::Linear;
    // As the callback is the completion hook, killing the tween without completing it means the
    // callback doesn't run.
    state->MutableHooks().onComplete = std::move(callback);
    return detail::Schedule(std::move(state));
}

int Kill(TweenTarget target, bool complete) {
    TweenScheduler* scheduler = TweenScheduler::Of(SceneFor(target));
    return scheduler ? scheduler->Kill(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenScheduler* scheduler = TweenScheduler::Of(Scene::Current());
    return scheduler ? scheduler->KillAll(complete) : 0;
}

int Pause(TweenTarget target) {
    TweenScheduler* scheduler = TweenScheduler::Of(SceneFor(target));
    return scheduler ? scheduler->Pause(target) : 0;
}

int Play(TweenTarget target) {
    TweenScheduler* scheduler = TweenScheduler::Of(SceneFor(target));
    return scheduler ? scheduler->Play(target) : 0;
}

int Complete(TweenTarget target) {
    TweenScheduler* scheduler = TweenScheduler::Of(SceneFor(target));
    return scheduler ? scheduler->Complete(target) : 0;
}

bool IsTweening(TweenTarget target) {
    TweenScheduler* scheduler = TweenScheduler::Of(SceneFor(target));
    return scheduler && scheduler->IsTweening(target);
}

}  // namespace zorvik::tween
