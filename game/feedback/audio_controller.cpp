/*
 * Gives each entry of the sound table its own source in Awake and plays requests through them. A
 * request must pass the switches, the table lookup and the type's window before it reaches its
 * source. The _enabled flag is recomputed whenever the sound setting or the device mute changes,
 * while _canPlay is never set back once cleared. Clips are prepared by whichever comes last, the
 * end of the first-frame wait or sound becoming available.
 */
#include "game/feedback/audio_controller.h"

#include "engine/audio/device_mute.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/ui/extension_method.h"
#include "game/ui/settings_panel.h"

namespace zorvik {

AudioController::~AudioController() {
    // A newer controller may have taken the slot, and it must not be cleared by an older one going
    // away.
    if (_instance == this) _instance = nullptr;
}

void AudioController::Awake() {
    _instance = this;
    if (!_canPlay) {
        gameObject.SetActive(false);
        return;
    }
    const double now = Time::GameTime();
    for (const auto& [type, info] : audioInfoData.audioInfos) {
        auto& source = gameObject.AddComponent<AudioSource>();
        source.SetVolume(info.volume);
        source.SetPitch(info.pitch);
        _audioSources[type] = &source;
        // Creation counts as a play, so a type with a window of 0.5 stays quiet for its first half
        // second.
        _lastPlayedTimes[type] = now;
    }
    // Lives as long as the scene: the event skips it once it is gone.
    ExtensionMethod::OnButtonClicked.Subscribe(this, &AudioController::OnButtonClicked);
}

void AudioController::Start() {
    StartRoutine(*this, AfterFirstFrame());
    // The events only tell of later changes, so the starting state is read here.
    CheckAudioEnabled();
    DeviceMute::Watch(gameObject.scene);
    SettingsPanel::OnAudioSettingChanged.Subscribe(this, &AudioController::CheckAudioEnabled);
    DeviceMute::Changed.Subscribe(this, &AudioController::CheckAudioEnabled);
    _subscribed = true;
}

void AudioController::OnDestroy() {
    // Without a Start there is nothing to unsubscribe.
    if (_subscribed) {
        SettingsPanel::OnAudioSettingChanged.Unsubscribe(this, &AudioController::CheckAudioEnabled);
        DeviceMute::Changed.Unsubscribe(this, &AudioController::CheckAudioEnabled);
    }
    _subscribed = false;
    if (_instance == this) _instance = nullptr;
}

void AudioController::RequestAudio(AudioType audioType) {
    const AudioInfoData::AudioClipInfo* info = audioInfoData.Find(audioType);
    if (!_enabled || !info || !_canPlay) return;
    const double now = Time::GameTime();
    auto last = _lastPlayedTimes.find(audioType);
    if (info->window > 0 && last != _lastPlayedTimes.end() &&
        now - last->second <= double(info->window))
        return;
    // Stamped only for accepted requests, so dropped ones do not prolong the wait. With a window
    // of 0.1 and a play at 2.0, a request at 2.05 is dropped and one at 2.15 plays.
    _lastPlayedTimes[audioType] = now;
    if (AudioSource* source = SourceOf(audioType))
        source->PlayOneShot(info->audioClip, info->volume);
}

void AudioController::Disable() {
    _canPlay = false;
}

void AudioController::CheckAudioEnabled() {
    _enabled = GameManager::IsAudioEnabled() && !DeviceMute::IsMuted();
    PrepareClips();
}

Routine AudioController::AfterFirstFrame() {
    // Nothing is synthesised before the first frame is on screen.
    co_await routine::NextFrame();
    _firstFrameDone = true;
    PrepareClips();
}

void AudioController::PrepareClips() {
    // Only once, only after the first frame, and only for a game that can be heard.
    if (_prepared || !_firstFrameDone || !_enabled || !_canPlay || AudioMixer::Current().IsSilent())
        return;
    // Set only once the conditions hold, so an earlier call that returned leaves a later one free
    // to do the work.
    _prepared = true;
    for (const auto& [type, info] : audioInfoData.audioInfos)
        if (info.audioClip) info.audioClip->Prepare();
}

AudioSource* AudioController::SourceOf(AudioType audioType) const {
    auto it = _audioSources.find(audioType);
    return it == _audioSources.end() ? nullptr : it->second;
}

void AudioController::OnButtonClicked() {
    RequestAudio(AudioType::ButtonClick);
}

}  // namespace zorvik
