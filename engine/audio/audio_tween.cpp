#include "engine/audio/audio_tween.h"

namespace zorvik::tween {

Tween Volume(AudioSource& source, float end, float duration) {
    // The tween dies with the source, so the captured reference never outlives it.
    return To<float>(
        TweenTarget(source), [&source] { return source.Volume(); },
        [&source](float volume) { source.SetVolume(volume); }, end, duration);
}

}  // namespace zorvik::tween
