/*
 * Sums the voices of every channel into interleaved stereo floats and ramps gain changes so that
 * they don't click. Game threads change a ChannelState under the core's mutex; Mix takes the same
 * mutex and works in blocks of up to 256 frames: channels first, then fading tails, then master
 * gain and clipping. A voice that is stopped or replaced while audible moves from its channel to
 * the core's fading list with its gain and pitch frozen, so its fade doesn't need the channel any
 * more. Mixer and channels share the core through a shared_ptr, so a channel may outlive its
 * mixer.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/mixer_voice.h"

namespace zorvik {

namespace detail {

// Read and written only with the core's mutex held. The owning MixerChannel keeps a raw pointer to
// it.
struct ChannelState {
    std::optional<MixerVoice> main;
    std::vector<MixerVoice> oneShots;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    float appliedVolume = 1;  // the volume reached at the end of the last block
    float activity = 1;       // 1 while playing, 0 once a pause has faded out; ramps between

    bool HasVoices() const { return main.has_value() || !oneShots.empty(); }
};

// A voice that was stopped: it plays on for a few milliseconds while it fades to nothing.
struct FadingVoice {
    MixerVoice voice;
    // Frozen when the voice stops; later volume changes on the channel don't reach the tail.
    float gain;
    float pitch;
    float level = 1;
};

struct MixerCore {
    static constexpr int kBlock = 256;
    // Change of fade level per frame: 1/240, so a full fade takes 240 frames.
    static constexpr float kDeclickStep = 1.0f / float(AudioMixer::kDeclickFrames);

    mutable std::mutex mutex;
    // Held by pointer because each MixerChannel keeps the address of its state, which must not
    // move when the vector grows.
    std::vector<std::unique_ptr<ChannelState>> channels;
    std::vector<FadingVoice> fading;
    float master = 1;
    bool muted = false;
    float appliedMaster = 1;
    std::int64_t mixed = 0;
    // Atomic so that it can be read without waiting for a block being mixed.
    std::atomic<bool> silent{false};

    void FadeOut(ChannelState& channel, MixerVoice voice) {
        if (channel.activity <= 0) return;  // held by a pause, already silent
        // The tail starts at the level last heard: volume 0.5 with a pause half faded (activity
        // 0.5) gives gain 0.25.
        fading.push_back(
            {std::move(voice), channel.appliedVolume * channel.activity, channel.pitch});
    }

    void FadeOutAll(ChannelState& channel) {
        if (channel.main) FadeOut(channel, std::move(*channel.main));
        for (MixerVoice& voice : channel.oneShots) FadeOut(channel, std::move(voice));
        // A moved-from optional still has a value, so without the reset the channel would seem to
        // have a main voice.
        channel.main.reset();
        channel.oneShots.clear();
    }

    void MixChannel(ChannelState& channel, float* out, int frames) {
        const float startVolume = channel.appliedVolume;
        // Done before the early return, so an empty channel takes a new volume at once and its
        // next sound doesn't ramp from an old one.
        channel.appliedVolume = channel.volume;
        if (!channel.HasVoices()) return;
        // A pause fades out first and then holds the voices exactly where the fade ended.
        if (channel.paused) {
            if (channel.activity <= 0) return;
            // Mixes only as many frames as the fade still needs: activity 0.5 leaves 120 frames of
            // a 256-frame block, and the voices advance no further than that.
            frames = std::min(frames, int(std::ceil(channel.activity / kDeclickStep)));
        }
        float gains[kBlock];
        const float target = channel.paused ? 0.0f : 1.0f;
        // frames is at least 1 here: Mix passes no empty block, and the pause case rounds a
        // positive quotient up.
        const float volumeStep = (channel.volume - startVolume) / float(frames);
        float activity = channel.activity;
        for (int i = 0; i < frames; ++i) {
            if (activity < target) activity = std::min(activity + kDeclickStep, 1.0f);
            if (activity > target) activity = std::max(activity - kDeclickStep, 0.0f);
            // Counting from i + 1 puts the last frame exactly on the new volume, and the next
            // block carries on from there.
            gains[i] = (startVolume + volumeStep * float(i + 1)) * activity;
        }
        channel.activity = activity;
        // A false result means the voice has nothing more to play, so it is dropped. Main voice
        // and one-shots share the same gains.
        if (channel.main && !channel.main->MixInto(out, gains, frames, channel.pitch))
            channel.main.reset();
        std::erase_if(channel.oneShots, [&](MixerVoice& voice) {
            return !voice.MixInto(out, gains, frames, channel.pitch);
        });
    }

    void MixFading(float* out, int frames) {
        float gains[kBlock];
        std::erase_if(fading, [&](FadingVoice& tail) {
            // A tail at level 1 needs 240 frames and ends within one full block; a shorter block
            // of 60 leaves it at 0.75 for the next one.
            const int count = std::min(frames, int(std::ceil(tail.level / kDeclickStep)));
            for (int i = 0; i < count; ++i) {
                tail.level = std::max(tail.level - kDeclickStep, 0.0f);
                gains[i] = tail.gain * tail.level;
            }
            const bool alive = tail.voice.MixInto(out, gains, count, tail.pitch);
            return !alive || tail.level <= 0;
        });
    }

    // Master gain comes after the tails are added, so volume and mute act on fading voices too.
    void MixBlock(float* out, int frames) {
        // Voices add to what is already in the buffer, so it has to start at zero.
        std::memset(out, 0, sizeof(float) * std::size_t(frames) * AudioMixer::kChannels);
        for (auto& channel : channels) MixChannel(*channel, out, frames);
        MixFading(out, frames);
        const float startMaster = appliedMaster;
        // Mute only changes the gain; voices keep advancing and are further on when sound returns.
        const float targetMaster = muted ? 0.0f : master;
        const float step = (targetMaster - startMaster) / float(frames);
        for (int i = 0; i < frames; ++i) {
            // The change is spread over the whole block, whatever its length: from 1 to 0 in 256
            // frames is about 5 ms.
            const float gain = startMaster + step * float(i + 1);
            for (int c = 0; c < AudioMixer::kChannels; ++c) {
                float& sample = out[i * AudioMixer::kChannels + c];
                // Clipping follows the gain: two voices summing to 1.6 under master 0.5 come out
                // as 0.8, unclipped.
                sample = std::clamp(sample * gain, -1.0f, 1.0f);
            }
        }
        appliedMaster = targetMaster;
        mixed += frames;
    }
};

}  // namespace detail

// ---- channel ---------------------------------------------------------------------------------

MixerChannel::MixerChannel(std::shared_ptr<detail::MixerCore> core, detail::ChannelState* state)
    : _core(std::move(core)), _state(state) {}

// The voices must move to the fading list before the state is erased, as erasing destroys whatever
// it still holds.
MixerChannel::~MixerChannel() {
    std::lock_guard lock(_core->mutex);
    _core->FadeOutAll(*_state);
    std::erase_if(_core->channels, [this](const auto& channel) { return channel.get() == _state; });
}

namespace {

// rate is clip frames per output frame at pitch 1: a 24000 Hz clip gives 0.5, so each of its
// frames lasts two output frames.
detail::MixerVoice MakeVoice(int sampleRate) {
    detail::MixerVoice voice;
    voice.rate = double(sampleRate) / double(AudioMixer::kSampleRate);
    return voice;
}

}  // namespace

// Called with the mixer's lock held.
void MixerChannel::PlayMain(detail::MixerVoice voice) {
    detail::ChannelState& channel = *_state;
    // The old voice fades out under the new one, which needs the channel's gain as it was last
    // applied.
    if (channel.main) _core->FadeOut(channel, std::move(*channel.main));
    voice.loop = channel.loop;
    channel.main = std::move(voice);
    // activity is left alone: after a finished pause it is 0, so the new voice ramps in and any
    // held one-shots resume with it.
    channel.paused = false;
}

// Called with the mixer's lock held.
void MixerChannel::AddOneShot(detail::MixerVoice voice, float volumeScale) {
    detail::ChannelState& channel = *_state;
    // New voices go to the back, so the front is the oldest; the 25th one-shot pushes it out.
    if (int(channel.oneShots.size()) >= AudioMixer::kMaxOneShots) {
        _core->FadeOut(channel, std::move(channel.oneShots.front()));
        channel.oneShots.erase(channel.oneShots.begin());
    }
    voice.scale = std::max(volumeScale, 0.0f);
    // A pause is not lifted here: a one-shot added to a paused channel waits for Resume.
    channel.oneShots.push_back(std::move(voice));
}

// A null buffer is accepted and still makes a main voice, which gives a source on a silent mixer a
// playing state without samples.
void MixerChannel::Play(std::shared_ptr<const ClipBuffer> buffer, int sampleRate,
                        double startSeconds) {
    detail::MixerVoice voice = MakeVoice(sampleRate);
    // Position counts clip frames: 1.5 s at 44100 Hz is frame 66150. The buffer's length has to be
    // read before the pointer is moved below.
    voice.position =
        std::clamp(startSeconds * double(sampleRate), 0.0, buffer ? double(buffer->Frames()) : 0.0);
    voice.buffer = std::move(buffer);
    std::lock_guard lock(_core->mutex);
    PlayMain(std::move(voice));
}

void MixerChannel::Play(std::shared_ptr<ClipStream> stream, int sampleRate) {
    detail::MixerVoice voice = MakeVoice(sampleRate);
    // Starting at the stream's origin makes Time() count from the clip's beginning, not from where
    // the stream was opened.
    if (stream) voice.position = double(stream->Origin());
    voice.stream = std::move(stream);
    std::lock_guard lock(_core->mutex);
    PlayMain(std::move(voice));
}

void MixerChannel::PlayOneShot(std::shared_ptr<const ClipBuffer> buffer, int sampleRate,
                               float volumeScale) {
    if (!buffer) return;
    detail::MixerVoice voice = MakeVoice(sampleRate);
    voice.buffer = std::move(buffer);
    std::lock_guard lock(_core->mutex);
    AddOneShot(std::move(voice), volumeScale);
}

void MixerChannel::PlayOneShot(std::shared_ptr<ClipStream> stream, int sampleRate,
                               float volumeScale) {
    if (!stream) return;
    detail::MixerVoice voice = MakeVoice(sampleRate);
    voice.position = double(stream->Origin());
    voice.stream = std::move(stream);
    std::lock_guard lock(_core->mutex);
    AddOneShot(std::move(voice), volumeScale);
}

void MixerChannel::Stop() {
    std::lock_guard lock(_core->mutex);
    _core->FadeOutAll(*_state);
    _state->paused = false;
    // Without this, a sound started after stopping a paused channel would fade in instead of
    // starting at full level.
    _state->activity = 1;
}

// The paused flag stays as it is, so held one-shots remain held.
void MixerChannel::StopMain() {
    std::lock_guard lock(_core->mutex);
    if (_state->main) _core->FadeOut(*_state, std::move(*_state->main));
    _state->main.reset();
}

void MixerChannel::Pause() {
    std::lock_guard lock(_core->mutex);
    // Only sets the flag; MixChannel runs the fade when the next blocks are pulled.
    _state->paused = true;
}

void MixerChannel::Resume() {
    std::lock_guard lock(_core->mutex);
    // The level climbs back from wherever the fade had got to, even halfway through.
    _state->paused = false;
}

void MixerChannel::SetVolume(float volume) {
    std::lock_guard lock(_core->mutex);
    // NaN and infinity count as 0, since a clamp would let NaN through into the mix.
    _state->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void MixerChannel::SetPitch(float pitch) {
    std::lock_guard lock(_core->mutex);
    // Pitch 0 would freeze a voice forever; the mixer plays between 1/64 and 8 times the rate.
    _state->pitch = std::isfinite(pitch) ? std::clamp(pitch, 1.0f / 64.0f, 8.0f) : 1.0f;
}

void MixerChannel::SetLoop(bool loop) {
    std::lock_guard lock(_core->mutex);
    _state->loop = loop;
    // Reaches the main voice already playing; PlayMain copies the channel's setting into later
    // ones.
    if (_state->main) _state->main->loop = loop;
}

bool MixerChannel::IsPlaying() const {
    std::lock_guard lock(_core->mutex);
    // Turns false as soon as Pause is called, while the fade may still be audible.
    return _state->HasVoices() && !_state->paused;
}

bool MixerChannel::IsPaused() const {
    std::lock_guard lock(_core->mutex);
    return _state->HasVoices() && _state->paused;
}

bool MixerChannel::HasMainVoice() const {
    std::lock_guard lock(_core->mutex);
    return _state->main.has_value();
}

double MixerChannel::Time() const {
    std::lock_guard lock(_core->mutex);
    const auto& main = _state->main;
    if (!main) return 0;
    // rate times 48000 is the clip's own sample rate: frame 12000 of a 24000 Hz clip is 0.5 s.
    // Pitch plays no part.
    return main->position / (main->rate * double(AudioMixer::kSampleRate));
}

void MixerChannel::SetTime(double seconds) {
    std::lock_guard lock(_core->mutex);
    auto& main = _state->main;
    if (!main || (!main->buffer && !main->stream) || !std::isfinite(seconds)) return;
    const double frames = double(main->Length());
    // A time past the end lands on the last frame, a negative one on the first.
    main->position = std::clamp(seconds * main->rate * double(AudioMixer::kSampleRate), 0.0,
                                std::max(frames - 1, 0.0));
    // A stream has only the frames ahead of where it was: it starts over from the new place.
    if (main->stream) {
        main->stream = main->stream->Reopen(std::int64_t(main->position));
        main->laps = 0;
    }
}

bool MixerChannel::IsSilent() const {
    return _core->silent.load();
}

int MixerChannel::OneShotCount() const {
    std::lock_guard lock(_core->mutex);
    return int(_state->oneShots.size());
}

// ---- mixer -----------------------------------------------------------------------------------

namespace {
// Not owned: whoever sets a mixer keeps it alive while it is current.
std::atomic<AudioMixer*> g_current{nullptr};
}  // namespace

AudioMixer::AudioMixer() : _core(std::make_shared<detail::MixerCore>()) {}

AudioMixer::~AudioMixer() {
    AudioMixer* self = this;
    // Clears the pointer only if it still names this mixer, so a mixer set later stays current. A
    // failed exchange overwrites self, hence the local copy.
    g_current.compare_exchange_strong(self, nullptr);
}

// Falls back to the static mixer when none is set, or after SetCurrent(nullptr).
AudioMixer& AudioMixer::Current() {
    static AudioMixer fallback;
    AudioMixer* current = g_current.load();
    return current ? *current : fallback;
}

void AudioMixer::SetCurrent(AudioMixer* mixer) {
    g_current.store(mixer);
}

std::unique_ptr<MixerChannel> AudioMixer::CreateChannel() {
    std::lock_guard lock(_core->mutex);
    _core->channels.push_back(std::make_unique<detail::ChannelState>());
    return std::make_unique<MixerChannel>(_core, _core->channels.back().get());
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard lock(_core->mutex);
    // The gain arrays hold kBlock entries, so longer requests are split: 600 frames become 256,
    // 256 and 88. The lock is held across all of them.
    for (int offset = 0; offset < frames; offset += detail::MixerCore::kBlock) {
        const int count = std::min(detail::MixerCore::kBlock, frames - offset);
        _core->MixBlock(out + std::size_t(offset) * kChannels, count);
    }
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_core->mutex);
    _core->master = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(_core->mutex);
    return _core->master;
}

void AudioMixer::SetMuted(bool muted) {
    std::lock_guard lock(_core->mutex);
    _core->muted = muted;
}

bool AudioMixer::IsMuted() const {
    std::lock_guard lock(_core->mutex);
    return _core->muted;
}

void AudioMixer::SetSilent(bool silent) {
    // Only a flag for callers to ask about; Mix doesn't look at it.
    _core->silent.store(silent);
}

bool AudioMixer::IsSilent() const {
    return _core->silent.load();
}

// Voices held by a pause count as well.
int AudioMixer::VoiceCount() const {
    std::lock_guard lock(_core->mutex);
    std::size_t count = _core->fading.size();
    for (const auto& channel : _core->channels)
        count += channel->oneShots.size() + (channel->main ? 1 : 0);
    return int(count);
}

std::int64_t AudioMixer::MixedFrames() const {
    std::lock_guard lock(_core->mutex);
    return _core->mixed;
}

}  // namespace zorvik
