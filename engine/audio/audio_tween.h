#pragma once
// The volume of a source as a tween: fades in and out for music. The source is the tween's target,
// so killing the tweens of the source kills the fade, and a fade dies with its source.
//
//     tween::Volume(music, 0.5f, 10.0f);                      // fade in over ten seconds
//     tween::Volume(music, 0.0f, 1.0f).OnComplete(stopIt);    // fade out, then stop

#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"

namespace zorvik::tween {

Tween Volume(AudioSource& source, float end, float duration);

}  // namespace zorvik::tween
