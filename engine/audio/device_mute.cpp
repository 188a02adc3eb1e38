/*
 * Polls the platform's mute switch in the Input phase of the frame and raises Changed only when
 * the reading differs from the one kept in `_muted`.
 */
#include "engine/audio/device_mute.h"

#include "engine/core/scene.h"
#include "engine/platform/platform.h"

namespace zorvik {

bool DeviceMute::IsMuted() {
    return Platform::Current().IsDeviceMuted();
}

void DeviceMute::Watch(Scene& scene) {
    scene.System<DeviceMute>();
}

DeviceMute::DeviceMute() : _muted(IsMuted()) {}

void DeviceMute::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    const bool muted = IsMuted();
    if (muted == _muted) return;
    _muted = muted;
    Changed.Raise();
}

}  // namespace zorvik
