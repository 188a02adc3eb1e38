#pragma once
// A component that plays sounds: one clip at a time as its main sound (looping or not), plus
// one-shots that overlap freely on top. Volume and pitch apply to everything it plays. The mix is
// two-dimensional: where the object stands does not matter.
//
// Without a sound device nothing pulls the mix, so a source keeps its state (playing, paused,
// time) without moving on; tests pull frames from the mixer themselves. On a mixer marked silent
// (headless) sources do not even render their clips, and one-shots are dropped.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace zorvik {

class AudioSource : public Component {
public:
    // Plays through the current mixer (AudioMixer::Current() at the time the source is made).
    AudioSource();
    explicit AudioSource(AudioMixer& mixer);
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return _clip; }
    // Changing the clip stops the main sound (one-shots play on).
    void SetClip(AudioClipPtr clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    // Starts the clip from the beginning (also out of a pause). Nothing happens without a clip or
    // while the component is disabled or its object inactive.
    void Play();
    // Plays `clip` once on top of whatever else sounds here, at Volume() × `volumeScale`.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Ends the main sound and every one-shot.
    void Stop();
    // Holds everything where it is; UnPause carries on from there.
    void Pause();
    void UnPause();

    // Something sounds and it is not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the main sound (0 when it is not playing).
    double Time() const;
    void SetTime(double seconds);

    MixerChannel& Channel() { return *_channel; }

protected:
    void OnDisable() override;

private:
    std::unique_ptr<MixerChannel> _channel;
    AudioClipPtr _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
};

}  // namespace zorvik
