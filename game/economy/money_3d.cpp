/*
 * Flies a coin along one tween sequence that moves and scales it, while Update turns it
 * separately. StartAnimation sets the flag that Update waits for, so a coin does not spin before
 * its first flight.
 */
#include "game/economy/money_3d.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace zorvik {

void Money3D::StartAnimation(Vec3 startPosition, Vec3 endPosition, int i, float spawnRange,
                             float spawnDuration, float scaleDuration, float UIMoveDuration,
                             std::function<void()> completeCallback) {
    // Ends a flight still running, so two sequences never drive the same transform.
    _flight.Kill();
    transform.SetLocalPosition(startPosition);
    _isActive = true;
    // Taken before the scale is zeroed, since both scale tweens aim at a share of it.
    const Vec3 fullScale = transform.LocalScale();
    transform.SetLocalScale({0, 0, 0});

    // The coin's own up, in its parent's frame, so the rise follows how the coin is turned.
    const Vec3 up = transform.LocalRotation() * Vec3{0, 1, 0};
    const Vec3 risen = startPosition + up * Random::Range(0.1f * spawnRange, spawnRange);
    _flight = tween::MakeSequence();
    // With equal durations, coin 10 pops out 0.1 s after coin 0, waits a further 0.5 s at the top
    // and lands 0.6 s behind it.
    _flight.SetTarget(gameObject)
        .AppendInterval(float(i) * 0.01f)
        .Append(tween::LocalMove(transform, risen, spawnDuration).SetEase(Ease::OutCirc))
        .Join(tween::Scale(transform, fullScale, scaleDuration))
        .AppendInterval(float(i) * 0.05f)
        .Append(tween::LocalMove(transform, endPosition, UIMoveDuration).SetEase(Ease::InBack))
        .Join(tween::Scale(transform, fullScale * 0.2f, UIMoveDuration)
                  .SetEase(Ease::InBack)
                  .OnComplete([callback = std::move(completeCallback)] {
                      if (callback) callback();
                  }));
}

void Money3D::Update() {
    if (!_isActive) return;
    const Quat spin = AngleAxis(rotateSpeed * Time::DeltaTime(), {1, 0, 0});
    // Multiplying on the right turns the coin about its own axis; on the left it would turn about
    // its parent's.
    transform.SetLocalRotation(transform.LocalRotation() * spin);
}

}  // namespace zorvik
