#pragma once
// The device's own mute switch (phones have one; the desktop is never muted), as game code hears of
// it: a scene system reads the platform once a frame and raises Changed when the switch flips.

#include "engine/core/event.h"
#include "engine/core/scene_system.h"

namespace zorvik {

class Scene;

class DeviceMute final : public SceneSystem {
public:
    // Raised on the main thread, at the start of the frame in which the switch was seen to flip.
    static inline Event<> Changed;

    static bool IsMuted();
    // Makes `scene` watch the switch (idempotent); components that care call it when they start.
    static void Watch(Scene& scene);

    DeviceMute();
    int Priority() const override { return -100; }
    void OnFramePhase(FramePhase phase) override;

private:
    bool _muted;
};

}  // namespace zorvik
