#pragma once
// The one place that plays short sound effects. Callers name a sound by its AudioType and forget
// about it:
//
//     if (AudioController* audio = AudioController::Instance())
//         audio->RequestAudio(AudioType::BlockMatch);
//
// Each type in the sound table gets its own source, so different sounds overlap freely while one
// type can be held to a minimum interval between plays. Nothing plays while the player has sound
// switched off, while the device is muted, or after Disable() (the build switched the audio
// service off).

#include <map>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/feedback/audio_info_data.h"
#include "game/feedback/audio_type.h"

namespace zorvik {

class AudioController : public Component {
public:
    // The controller, set when it is created; null before that and after it is destroyed.
    static AudioController* Instance() { return _instance; }

    // Authored; read when the controller is created.
    AudioInfoData audioInfoData;

    ~AudioController() override;

    // Plays the sound of `audioType` once if allowed; a request that comes too soon after the last
    // play of the same type is dropped, not queued.
    void RequestAudio(AudioType audioType);
    // Switches sound effects off for the rest of the run.
    void Disable();
    // Re-reads the sound switch and the device mute state. Sound coming on starts the effects'
    // clips rendering (or loading from the cache) in the background, so that the first tap does
    // not wait for its click.
    void CheckAudioEnabled();

    bool CanPlay() const { return _canPlay; }
    // The source of one type (null for types without an entry), for tests and tools.
    AudioSource* SourceOf(AudioType audioType) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonClicked();
    Routine AfterFirstFrame();
    void PrepareClips();

    static inline AudioController* _instance = nullptr;

    bool _enabled = false;
    bool _canPlay = true;
    bool _subscribed = false;
    bool _firstFrameDone = false;
    bool _prepared = false;
    std::map<AudioType, AudioSource*> _audioSources;
    std::map<AudioType, double> _lastPlayedTimes;
};

}  // namespace zorvik
