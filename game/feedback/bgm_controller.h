#pragma once
// The background music: one track at a time on one source, following the game state. On the
// screens a player stays on (the menu and the level-end screens) the main track plays, then a
// rotating list of follow-up tracks with long fades, and going from one of these screens to another
// keeps the track that plays; in gameplay an ambience loop drawn at random, as loud as the music;
// everywhere else silence. Every other state change first fades out over a second. The place in
// the rotation survives restarts; the sound switch and the device's mute pause and resume the music
// where it was.

#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/core/game_state.h"

namespace zorvik {

class BGMController : public Component {
public:
    // Music volume once a track has faded in, and the ambience's: the tracks and the loops are
    // made about equally loud, so the two beds of the mix meet at one level.
    static constexpr float kMusicVolume = 0.6f;
    static constexpr float kAmbianceVolume = 0.6f;
    static constexpr float kMusicFade = 10.0f;
    static constexpr float kAmbianceFade = 5.0f;
    static constexpr float kStateChangeFade = 1.0f;

    // Authored.
    Ref<AudioSource> audioSource;
    AudioClipPtr mainBGMClip;
    std::vector<AudioClipPtr> BGMClips;
    std::vector<AudioClipPtr> ambianceClips;

    // Behind the components of default order, so that they are set up when the music starts.
    int ExecutionOrder() const override { return 100; }

    // Starts `clip` looping from silence, fades it in and schedules the next track for ten seconds
    // before its end.
    void PlayBGM(const AudioClipPtr& clip);
    // Starts a random ambience loop from silence and fades it in.
    void PlayAmbiance();
    // Fades out over `duration` and stops, then runs `onComplete` (if any).
    void Stop(float duration, std::function<void()> onComplete);

    void OnGameStateChanged(GameState oldGameState, GameState newGameState);
    // The states with music: the screens a player stays on.
    static bool IsMusicState(GameState state);
    // Re-reads the sound switch and the device mute state; pauses or resumes.
    void CheckAudioEnabled();

    int BGMClipIndex() const { return _BGMClipIndex; }
    bool IsMusicEnabled() const { return _isEnabled; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetFollowingBGM(float delay);
    void HoldIfSwitchedOff();

    bool _isEnabled = false;
    // A music track (not the ambience) is on the source and no fade-out has been asked for.
    bool _playingMusic = false;
    int _BGMClipIndex = 0;
    // Killed but kept by Stop: once set, music has been started in this run.
    Tween _BGMTween;
    bool _subscribed = false;
};

}  // namespace zorvik
