/*
 * Drives one audio source from game state changes and from the two sound switches. A state change
 * goes through Stop, whose fade ends in a callback that starts the next clip; PlayBGM in turn arms
 * a timer that fades out again and moves on to the next track of the rotation. _isEnabled,
 * _playingMusic and _BGMTween are shared by these paths and decide whether a track is kept,
 * replaced, paused or resumed.
 */
#include "game/feedback/bgm_controller.h"

#include <algorithm>

#include "engine/audio/audio_tween.h"
#include "engine/audio/device_mute.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/ui/settings_panel.h"

namespace zorvik {

void BGMController::Start() {
    const int stored = PlayerPrefKeys::GetBGMClipIndex();
    // A stored index from a build with more tracks starts the rotation over.
    _BGMClipIndex = stored >= 0 && stored < int(BGMClips.size()) ? stored : 0;
    // Sets _isEnabled before the subscriptions below and, with sound on and a music screen already
    // showing, starts the main track without waiting for a state change.
    CheckAudioEnabled();
    DeviceMute::Watch(gameObject.scene);
    EventManager::GameStateChanged.Subscribe(this, &BGMController::OnGameStateChanged);
    SettingsPanel::OnAudioSettingChanged.Subscribe(this, &BGMController::CheckAudioEnabled);
    DeviceMute::Changed.Subscribe(this, &BGMController::CheckAudioEnabled);
    _subscribed = true;
}

void BGMController::OnDestroy() {
    if (!_subscribed) return;
    EventManager::GameStateChanged.Unsubscribe(this, &BGMController::OnGameStateChanged);
    SettingsPanel::OnAudioSettingChanged.Unsubscribe(this, &BGMController::CheckAudioEnabled);
    DeviceMute::Changed.Unsubscribe(this, &BGMController::CheckAudioEnabled);
    _subscribed = false;
}

bool BGMController::IsMusicState(GameState state) {
    return state == GameState::Menu || state == GameState::FinishSuccess ||
           state == GameState::FinishFail;
}

void BGMController::OnGameStateChanged(GameState, GameState newGameState) {
    // The callbacks below run after a fade, when this controller may be gone; they test the Ref
    // instead of using a bare this.
    Ref<BGMController> self(this);
    // From a level-end screen to the menu the track plays on rather than starting over.
    if (_isEnabled && IsMusicState(newGameState) && _playingMusic) return;
    if (_isEnabled && IsMusicState(newGameState)) {
        Stop(kStateChangeFade, [self] {
            if (self) self->PlayBGM(self->mainBGMClip);
        });
    } else if (_isEnabled && newGameState == GameState::Gameplay) {
        Stop(kStateChangeFade, [self] {
            if (self) self->PlayAmbiance();
        });
    } else {
        Stop(kStateChangeFade, nullptr);
    }
}

void BGMController::Stop(float duration, std::function<void()> onComplete) {
    // Otherwise the outgoing track's timer could fire in the next state and start a follow-up
    // there.
    _BGMTween.Kill();
    // Cleared at once, not when the fade ends, so a state change during the fade-out does not keep
    // a track that is already ending.
    _playingMusic = false;
    AudioSource* source = audioSource.Get();
    if (!source) {
        if (onComplete) onComplete();
        return;
    }
    // A fade-in still running would pull the volume against this fade-out.
    tween::Kill(*source);
    Ref<AudioSource> fading(source);
    tween::Volume(*source, 0.0f, duration).OnComplete([fading, onComplete = std::move(onComplete)] {
        if (AudioSource* done = fading.Get()) {
            done->Stop();
            done->SetClip(nullptr);
            done->SetLoop(false);
        }
        // Last, because it may start the next clip on this same source, which the steps above
        // would stop and clear.
        if (onComplete) onComplete();
    });
}

void BGMController::PlayBGM(const AudioClipPtr& clip) {
    AudioSource* source = audioSource.Get();
    if (!source || !clip) return;
    // CheckAudioEnabled gets here without a Stop before it, so the volume cannot be assumed to be
    // zero already.
    source->SetVolume(0.0f);
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    _playingMusic = true;
    tween::Volume(*source, kMusicVolume, kMusicFade);
    // A 120-second clip waits 110 seconds, so the ten-second fade-out ends about when the clip
    // does. A clip shorter than ten seconds gives a negative delay, which SetFollowingBGM raises
    // to 0.
    SetFollowingBGM(float(clip->Length()) - kMusicFade);
    HoldIfSwitchedOff();
}

// A track that starts at the end of a fade begun while sound was on must not be heard if sound
// went off meanwhile: it starts paused, and switching sound on resumes it like any paused music.
void BGMController::HoldIfSwitchedOff() {
    if (_isEnabled) return;
    if (AudioSource* source = audioSource.Get()) source->Pause();
    if (_BGMTween) _BGMTween.Pause();
}

void BGMController::SetFollowingBGM(float delay) {
    _BGMTween.Kill();
    if (BGMClips.empty()) return;  // nothing to rotate to: the track loops
    Ref<BGMController> self(this);
    _BGMTween = tween::DelayedCall(std::max(delay, 0.0f), [self] {
        if (!self) return;
        // The track to play is looked up once the fade-out is over, after the index has moved.
        self->Stop(kMusicFade, [self] {
            if (self) self->PlayBGM(self->BGMClips[std::size_t(self->_BGMClipIndex)]);
        });
        // With three tracks and index 2 this wraps to 0, so track 0 plays next and 0 is stored.
        // From a stored 0, the first follow-up is therefore track 1.
        self->_BGMClipIndex = (self->_BGMClipIndex + 1) % int(self->BGMClips.size());
        PlayerPrefKeys::SetBGMClipIndex(self->_BGMClipIndex);
    });
}

// Leaves _playingMusic false and sets no timer, so the loop runs until a state change, and the
// next music state fades it out rather than keeping it.
void BGMController::PlayAmbiance() {
    AudioSource* source = audioSource.Get();
    if (!source || ambianceClips.empty()) return;
    source->SetVolume(0.0f);
    source->SetClip(ambianceClips[std::size_t(Random::Range(0, int(ambianceClips.size())))]);
    source->SetLoop(true);
    source->Play();
    tween::Volume(*source, kAmbianceVolume, kAmbianceFade);
    HoldIfSwitchedOff();
}

void BGMController::CheckAudioEnabled() {
    AudioSource* source = audioSource.Get();
    if (!GameManager::IsAudioEnabled() || DeviceMute::IsMuted()) {
        if (source) source->Pause();
        if (_BGMTween) _BGMTween.Pause();
        _isEnabled = false;
        return;
    }
    const GameManager* manager = GameManager::Instance;
    // Without a game manager the state is unknown and counts as no music screen, so no track is
    // started here.
    const bool onAScreen = manager && IsMusicState(manager->CurrentGameState());
    // Set before PlayBGM, whose HoldIfSwitchedOff would otherwise pause the new track at once.
    _isEnabled = true;
    if (_BGMTween || !onAScreen) {
        if (source) source->UnPause();
        if (_BGMTween) _BGMTween.Play();
    } else {
        PlayBGM(mainBGMClip);
    }
}

}  // namespace zorvik
