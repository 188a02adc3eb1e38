#pragma once
// Tweens: values that move over time, run by the scene's TweenScheduler once per frame after
// Update.
//
//     #include "engine/tween/tween.h"
//
//     // Move a block into its slot after 0.3 s, overshooting a little:
//     tween::Move(block.transform, slot, 0.2f).SetDelay(0.3f).SetEase(Ease::OutBack);
//     // Shrink it, then destroy it:
//     tween::Scale(model.transform, 0.0f, 0.3f).SetEase(Ease::InBack).OnComplete([&model] {
//         tween::Kill(model.gameObject);
//         Destroy(model.gameObject);
//     });
//     // Hop into the dock: end point, jump power, number of jumps, duration.
//     tween::Jump(model.transform, restPoint, 5.0f, 1, 0.5f);
//     // A refused tap: a rotation shake of 0.15 s, strength 10, vibrato 10, randomness 90, fading.
//     tween::ShakeRotation(body, 0.15f, 10.0f, 10, 90.0f, true);
//     // Any value through a getter and a setter, owned by a target for Kill and for dying with it:
//     tween::To(source, [&] { return source.volume; }, [&](float v) { source.volume = v; },
//     0.5f, 10.0f);
//     // A value from a to b, handed to a callback on every update; swinging forever:
//     Tween swing = tween::Value(-60.0f, 60.0f, 2.25f, [this](float angle) { SetArrow(angle); })
//                       .SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//     // Timelines:
//     Sequence s = tween::MakeSequence();
//     s.Append(tween::Move(left, {0, 0, 0}, 0.25f)).Join(tween::Move(right, {0, 0, 0}, 0.25f))
//         .AppendCallback(onClosed).AppendInterval(0.5f).Append(tween::Scale(icon, 1.0f, 0.2f));
//     // Later, in game time (a time scale of 0 holds it) or real time:
//     Tween call = tween::DelayedCall(1.0f, [this] { ShowLoading(); });
//     tween::DelayedCall(0.5f, unlock, /*unscaled=*/true);
//     // Stop everything on an object (its transform is the same target), optionally completing:
//     tween::Kill(model.gameObject);
//     tween::Kill(model.transform, /*complete=*/true);
//     swing.Kill();  // handles stay safe after their tween has died
//
// Timing rules:
//   - A tween reads its start value when it starts playing: on its first update after its delay.
//   - Every tween (also one of duration 0, and a delayed call of 0 s) first moves on the
//   scheduler's
//     next update; a zero-length tween completes on that update. A tween made from a callback
//     during an update waits for the update after.
//   - Defaults: ease OutQuad (Linear for shakes and sequences), one pass, game time, dies when it
//     completes.
//   - A tween whose target is destroyed (or being destroyed) dies with it, silently: no OnComplete,
//     no OnKill. Killing anything from inside any callback, the running tween itself included, is
//     safe.
//   - Nothing is allocated per frame for a running tween; allocation happens when it is made.

#include <functional>
#include <type_traits>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_scheduler.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_target.h"
#include "engine/tween/value_tween.h"

namespace zorvik {

// How a rotation tween gets to its end.
enum class RotateMode : unsigned char {
    Fast,       // the shortest way between the start and end orientations
    Beyond360,  // the Euler angles run numerically, so (0, 0, 720) turns twice
};

namespace tween {

namespace detail {
// Hands the new state to the scheduler of `scene` (or of the current scene); an empty, dead handle
// if there is no scene.
Tween Schedule(std::shared_ptr<zorvik::detail::TweenState> state, Scene* scene = nullptr);
}  // namespace detail

// ---- any value ---------------------------------------------------------------------------------

// From the value `get` returns when the tween starts, to `end`, written through `set`. The type is
// that of `end`: float, int, Vec2, Vec3, Vec4, Rgba, or anything with a TweenValue specialisation.
template <class T>
Tween To(TweenTarget target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    auto state =
        std::make_shared<zorvik::detail::ValueTween<T>>(std::move(get), std::move(set), end);
    state->duration = duration;
    state->target = target;
    return detail::Schedule(std::move(state), target.OwnerScene());
}

template <class T>
Tween To(std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    return To<T>(TweenTarget(), std::move(get), std::move(set), end, duration);
}

// From `from` to `to`, each value handed to `onValue`.
template <class T>
Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
    auto state = std::make_shared<zorvik::detail::ValueTween<T>>(from, to, std::move(onValue));
    state->duration = duration;
    return detail::Schedule(std::move(state));
}

// A colour through its getter and setter (a material's colour, an image's colour).
Tween Color(TweenTarget target, std::function<Rgba()> get, std::function<void(Rgba)> set, Rgba end,
            float duration);
// Only the alpha of a colour, its red, green and blue left as they are at each update.
Tween Fade(TweenTarget target, std::function<Rgba()> get, std::function<void(Rgba)> set,
           float alpha, float duration);
// A bare alpha (a canvas group's).
Tween Fade(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
           float alpha, float duration);

// ---- transforms (the transform is the target) ---------------------------------------------------

Tween Move(Transform& transform, const Vec3& end, float duration);
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween MoveZ(Transform& transform, float end, float duration);
Tween LocalMove(Transform& transform, const Vec3& end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween LocalMoveZ(Transform& transform, float end, float duration);
// Hops `jumps` times to the world point `end`, each hop rising `power` above the straight line.
// The ease shapes the travel; the hops themselves stay symmetric arcs.
Tween Jump(Transform& transform, const Vec3& end, float power, int jumps, float duration);
Tween LocalJump(Transform& transform, const Vec3& end, float power, int jumps, float duration);
// To Euler angles in degrees, or to an orientation.
Tween Rotate(Transform& transform, const Vec3& euler, float duration,
             RotateMode mode = RotateMode::Fast);
Tween Rotate(Transform& transform, const Quat& end, float duration);
Tween LocalRotate(Transform& transform, const Vec3& euler, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, const Quat& end, float duration);
// The local scale.
Tween Scale(Transform& transform, float end, float duration);
Tween Scale(Transform& transform, const Vec3& end, float duration);

// Shakes around the value the transform has when the shake starts, and ends back on it. `strength`
// is the largest offset (units, degrees, or scale) per axis, `vibrato` the number of swings per
// second, `randomness` (0..180 degrees) how far each swing may turn away from straight back, and
// `fadeOut` shrinks the swings to nothing by the end. The swings come from the shared Random, so a
// seeded run repeats them exactly.
Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);

// ---- timelines and calls
// -------------------------------------------------------------------------

// An empty sequence in the current scene; fill it before the next update.
Sequence MakeSequence();
// Calls `callback` after `seconds` of game time (or real time with `unscaled`). It is a tween:
// kill it, pause it, give it a target.
Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

// ---- by target -------------------------------------------------------------------------------

// Stops every tween on `target` (in the target's scene), each jumping to its end first (and firing
// OnComplete) when `complete`. Returns how many it stopped.
int Kill(TweenTarget target, bool complete = false);
// Every tween of the current scene.
int KillAll(bool complete = false);
int Pause(TweenTarget target);
int Play(TweenTarget target);
int Complete(TweenTarget target);
bool IsTweening(TweenTarget target);

}  // namespace tween
}  // namespace zorvik
