#pragma once
// A camera placement the brain can render through: a pose (its own transform, or one that follows
// and looks at targets) and a lens. The enabled one with the highest priority is live; among equal
// priorities the one most recently enabled or given its priority wins.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace zorvik {

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
};

class VirtualCamera : public Component {
public:
    // What the camera would show now.
    struct State {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        LensSettings lens;
    };

    LensSettings lens;
    // With a follow target the camera keeps `followOffset` (world axes) from it; with a look-at
    // target it turns to face it. Without either it sits where its transform is.
    Ref<Transform> follow;
    Vec3 followOffset{0, 0, -10};
    // The offset turns with the follow target (a chase camera stays behind a runner round bends).
    bool followInTargetSpace = false;
    Ref<Transform> lookAt;
    // Where on the look-at target the camera aims, in the target's own axes.
    Vec3 lookAtOffset{0, 0, 0};

    int Priority() const { return _priority; }
    void SetPriority(int priority);
    State CurrentState() const;
    // Orders ties: bumped whenever the camera is enabled or given a priority.
    unsigned long long Stamp() const { return _stamp; }

    // The live camera among the enabled ones, or null when none is enabled.
    static VirtualCamera* Live();
    static const std::vector<VirtualCamera*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority = 10;
    unsigned long long _stamp = 0;
};

}  // namespace zorvik
