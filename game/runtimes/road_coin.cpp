/*
 * Spins a coin a little each frame until it is collected, then lets two short tweens lift and
 * shrink it.
 */
#include "game/runtimes/road_coin.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace zorvik {

void RoadCoin::Update() {
    if (_collected) return;
    transform.SetLocalRotation(AngleAxis(spinSpeed * Time::DeltaTime(), {0, 1, 0}) *
                               transform.LocalRotation());
}

bool RoadCoin::Collect() {
    if (_collected) return false;
    // Set before the tweens start, so a second call returns false and Update stops turning the
    // coin.
    _collected = true;
    const Vec3 up = transform.LocalPosition() + Vec3{0, 0.8f, 0};
    tween::LocalMove(transform, up, 0.2f).SetEase(Ease::OutQuad);
    tween::Scale(transform, 0.0f, 0.2f).SetEase(Ease::InQuad).OnComplete([this] {
        gameObject.SetActive(false);
    });
    return true;
}

}  // namespace zorvik
