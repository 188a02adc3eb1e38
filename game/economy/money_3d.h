#pragma once
// A 3D coin that pops out of where a reward happened, spins, and flies to a collecting point.

#include <functional>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace zorvik {

class Money3D : public Component {
public:
    // Spin about the coin's own right axis while it flies, in degrees per second.
    float rotateSpeed = 360.0f;

    // Flies the coin from `startPosition` to `endPosition` (both local): it grows from nothing
    // while it rises a random distance of 0.1 to 1 times `spawnRange` along its own up direction,
    // waits, then shrinks to a fifth into the end point, where `completeCallback` (may be empty)
    // runs. `i` is the coin's index in its burst and staggers the coins.
    void StartAnimation(Vec3 startPosition, Vec3 endPosition, int i, float spawnRange,
                        float spawnDuration, float scaleDuration, float UIMoveDuration,
                        std::function<void()> completeCallback);

    bool IsActive() const { return _isActive; }

protected:
    void Update() override;

private:
    bool _isActive = false;
    Sequence _flight;
};

}  // namespace zorvik
