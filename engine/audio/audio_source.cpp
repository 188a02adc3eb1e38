/*
 * Puts a component's clip, settings and play state on top of one mixer channel that it owns. Play
 * and PlayOneShot check that the object is active, then hand the channel either a stream or a
 * sample buffer; the other calls mostly pass straight through.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace zorvik {

AudioSource::AudioSource() : AudioSource(AudioMixer::Current()) {}

AudioSource::AudioSource(AudioMixer& mixer) : _channel(mixer.CreateChannel()) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again must not interrupt it.
    if (clip == _clip) return;
    _channel->StopMain();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    _channel->SetVolume(_volume);
}

void AudioSource::SetPitch(float pitch) {
    // Keeps the value as given while the channel limits its own copy, so Pitch() can return 10
    // when playback runs at 8.
    _pitch = pitch;
    _channel->SetPitch(pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    _channel->SetLoop(loop);
}

void AudioSource::Play() {
    if (!_clip || !IsEnabled() || !gameObject.IsActiveInHierarchy()) return;
    // Nobody will hear it: keep the state, skip the samples.
    if (_clip->IsStreamed() && !_channel->IsSilent()) {
        _channel->Play(_clip->OpenStream(), _clip->SampleRate());
        return;
    }
    // On a silent mixer the channel gets a null buffer, so IsPlaying() still turns true without
    // the samples being acquired.
    auto samples = _channel->IsSilent() ? nullptr : _clip->Acquire();
    _channel->Play(std::move(samples), _clip->SampleRate());
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !IsEnabled() || !gameObject.IsActiveInHierarchy() || _channel->IsSilent()) return;
    if (clip->IsStreamed()) {
        _channel->PlayOneShot(clip->OpenStream(), clip->SampleRate(), volumeScale);
    } else {
        _channel->PlayOneShot(clip->Acquire(), clip->SampleRate(), volumeScale);
    }
}

void AudioSource::Stop() {
    _channel->Stop();
}
void AudioSource::Pause() {
    _channel->Pause();
}
void AudioSource::UnPause() {
    _channel->Resume();
}
bool AudioSource::IsPlaying() const {
    return _channel->IsPlaying();
}
bool AudioSource::IsPaused() const {
    return _channel->IsPaused();
}
double AudioSource::Time() const {
    return _channel->Time();
}
void AudioSource::SetTime(double seconds) {
    _channel->SetTime(seconds);
}

void AudioSource::OnDisable() {
    // Ends one-shots and clears a pause too, so nothing is left to resume when the component is
    // enabled again.
    _channel->Stop();
}

}  // namespace zorvik
