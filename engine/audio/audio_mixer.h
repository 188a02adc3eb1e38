#pragma once
// The mixer: every playing sound summed into 48 kHz float stereo for the sound device.
//
// Game code reaches it through channels (one per AudioSource); the device (or a test) pulls mixed
// frames with Mix(). Both sides take one mutex, the audio side once per pulled block and only for
// the time it takes to mix it, so the two threads never see each other's half-made changes.
// A stop, a pause and every volume change are ramped over a few milliseconds so that none clicks.

#include <cstdint>
#include <memory>

#include "engine/audio/clip_buffer.h"
#include "engine/audio/clip_stream.h"

namespace zorvik {

namespace detail {
struct MixerCore;
struct ChannelState;
struct MixerVoice;
}  // namespace detail

// What one source plays through: a main voice (a clip that may loop) and any number of
// overlapping one-shots, all under the channel's volume and pitch. Safe to call from any thread.
class MixerChannel {
public:
    MixerChannel(std::shared_ptr<detail::MixerCore> core, detail::ChannelState* state);
    // Removes the channel; whatever it still played fades out.
    ~MixerChannel();
    MixerChannel(const MixerChannel&) = delete;
    MixerChannel& operator=(const MixerChannel&) = delete;

    // Starts `buffer` as the main voice from `startSeconds`, replacing (and fading out) the one
    // before; also ends a pause.
    void Play(std::shared_ptr<const ClipBuffer> buffer, int sampleRate, double startSeconds = 0);
    // The same for a streamed clip, played from wherever the stream was opened.
    void Play(std::shared_ptr<ClipStream> stream, int sampleRate);
    // One more voice on this channel at volume × `volumeScale`; it never loops.
    void PlayOneShot(std::shared_ptr<const ClipBuffer> buffer, int sampleRate, float volumeScale);
    void PlayOneShot(std::shared_ptr<ClipStream> stream, int sampleRate, float volumeScale);
    // Ends every voice of the channel.
    void Stop();
    // Ends the main voice only; one-shots play on.
    void StopMain();
    // Holds every voice where it is, until Resume (or Play, or Stop).
    void Pause();
    void Resume();

    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetLoop(bool loop);

    // Something sounds on the channel and it is not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Whether the main voice exists (playing or paused).
    bool HasMainVoice() const;
    // Seconds into the main voice's clip (0 without one).
    double Time() const;
    void SetTime(double seconds);
    int OneShotCount() const;
    // The mixer is marked silent: nothing needs the samples.
    bool IsSilent() const;

private:
    void PlayMain(detail::MixerVoice voice);
    void AddOneShot(detail::MixerVoice voice, float volumeScale);

    std::shared_ptr<detail::MixerCore> _core;
    detail::ChannelState* _state;
};

class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    // A stop or a pause fades over this many frames (5 ms).
    static constexpr int kDeclickFrames = 240;
    // The most one-shots one channel keeps; a new one beyond it ends the oldest.
    static constexpr int kMaxOneShots = 24;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer new sources play through: the one set last, or a process-wide default.
    static AudioMixer& Current();
    static void SetCurrent(AudioMixer* mixer);

    std::unique_ptr<MixerChannel> CreateChannel();

    // Writes `frames` interleaved stereo frames of the mix to `out` and moves every voice on.
    void Mix(float* out, int frames);

    // The global volume on top of every source (0..1), and the global mute.
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    void SetMuted(bool muted);
    bool IsMuted() const;

    // Marks a mixer nothing will pull (headless, or no device opened): sources on it keep their
    // state but skip rendering their clips, so no work is spent on sound nobody hears.
    void SetSilent(bool silent);
    bool IsSilent() const;

    // Voices that still take part in the mix (main voices, one-shots and fading tails).
    int VoiceCount() const;
    // Every frame mixed so far.
    std::int64_t MixedFrames() const;

private:
    std::shared_ptr<detail::MixerCore> _core;
};

}  // namespace zorvik
