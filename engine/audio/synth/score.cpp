/*
 * Turns a list of timed notes into samples, one block of up to 512 frames at a time. ScoreRenderer
 * sorts the events by start, and RenderBlock mixes the sounding voices onto dry, room and echo
 * buses, runs the echo and then the room, and finishes with fades, high-pass, gain and soft clip.
 * Generate hands that block out in whatever portions are asked for. Everything that changes while
 * rendering sits in State, so replacing it is a complete rewind. RenderScore drives the renderer
 * into a ClipBuffer.
 */
#include "engine/audio/synth/score.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/synth_math.h"

namespace zorvik::synth {

// The returned index is what Add expects as its instrument; instruments are only ever appended, so
// it stays valid.
int Score::AddInstrument(Instrument instrument) {
    _instruments.push_back(std::move(instrument));
    return int(_instruments.size()) - 1;
}

// A note with an unknown instrument, a negative start or a NaN start is dropped without a word;
// the negated comparison is what catches NaN.
void Score::Add(double start, int instrument, NoteSpec note) {
    if (instrument < 0 || instrument >= int(_instruments.size()) || !(start >= 0)) return;
    // The event count goes into the seed, so two equal notes still get different seeds. The order
    // of the Add calls therefore affects the sound, even between notes that start together.
    note.seed = note.seed * 2654435761u + std::uint32_t(_events.size()) * 40503u + 17u;
    _events.push_back({start, instrument, note});
}

// Notes may be added in any order, so all are searched. The result is 0 for an empty score and
// leaves out how long the last note rings.
double Score::LastStart() const {
    double last = 0;
    for (const Event& event : _events) last = std::max(last, event.start);
    return last;
}

namespace {

constexpr int kBlock = 512;

// A sounding voice, owned here, with a pointer to its instrument inside the renderer's own score,
// whose instruments do not change while it renders.
struct Playing {
    std::unique_ptr<SynthVoice> voice;
    const Instrument* instrument;
};

// The buses one block is mixed on.
struct Buses {
    float dryL[kBlock], dryR[kBlock];
    float roomL[kBlock], roomR[kBlock];
    float echoL[kBlock], echoR[kBlock];
    float voiceL[kBlock], voiceR[kBlock];

    // The voice buses are left out: they are scratch space, and each user fills them with zeros
    // first.
    void Clear(int frames) {
        for (float* bus : {dryL, dryR, roomL, roomR, echoL, echoR})
            std::fill(bus, bus + frames, 0.0f);
    }
};

// Renders one voice from `offset` to the end of the block onto the buses; false once it is done.
bool MixVoice(Playing& playing, Buses& buses, int offset, int frames) {
    const int count = frames - offset;
    std::fill(buses.voiceL, buses.voiceL + count, 0.0f);
    std::fill(buses.voiceR, buses.voiceR + count, 0.0f);
    // The voice's output is mixed even when it reports its end, so its last samples are not lost.
    const bool alive = playing.voice->Render(buses.voiceL, buses.voiceR, count);
    const Instrument& instrument = *playing.instrument;
    for (int i = 0; i < count; ++i) {
        const float l = buses.voiceL[i], r = buses.voiceR[i];
        buses.dryL[offset + i] += l * instrument.level;
        buses.dryR[offset + i] += r * instrument.level;
        buses.roomL[offset + i] += l * instrument.reverb;
        buses.roomR[offset + i] += r * instrument.reverb;
        buses.echoL[offset + i] += l * instrument.echo;
        buses.echoR[offset + i] += r * instrument.echo;
    }
    return alive;
}

}  // namespace

// The whole memory of a rendering: filter and delay contents, sounding voices and the position in
// the score. Anything new that changes during rendering belongs here, or Rewind will miss it.
struct ScoreRenderer::State {
    Buses buses;
    Reverb room;
    Echo echo;
    OnePoleHighpass highL, highR;
    std::vector<Playing> playing;
    std::size_t next = 0;     // the first event not started yet
    std::int64_t at = 0;      // the first frame of the next block
    float block[kBlock * 2];  // the last block rendered, interleaved
    int blockFrames = 0;
    int handedOut = 0;  // of `block`

    explicit State(const ScoreMix& mix)
        : room(mix.room, mix.damping),
          echo(mix.echoSeconds, mix.echoFeedback),
          highL(mix.highpassHz),
          highR(mix.highpassHz) {}
};

ScoreRenderer::ScoreRenderer(Score score, const ScoreMix& mix, int channels, std::int64_t frames)
    : _score(std::move(score)),
      _mix(mix),
      _channels(std::clamp(channels, 1, 2)),
      _frames(std::max<std::int64_t>(frames, 0)) {
    // The pointers lead into _score, which is not altered after this, so they stay valid. Notes
    // with equal starts keep the order in which they were added.
    for (const Score::Event& event : _score.Events()) _events.push_back(&event);
    std::stable_sort(_events.begin(), _events.end(),
                     [](auto* a, auto* b) { return a->start < b->start; });
    Rewind();
}

// Defined here because destroying the unique_ptr needs the complete State.
ScoreRenderer::~ScoreRenderer() = default;

void ScoreRenderer::Rewind() {
    _state = std::make_unique<State>(_mix);
}

int ScoreRenderer::Generate(float* out, int frames) {
    State& state = *_state;
    // Both counters start at 0, so the first call renders at once. Asked for 800 frames, this
    // returns 512; asked for the other 288, it renders a new block and keeps 224 for later.
    if (state.handedOut == state.blockFrames) {
        if (state.at >= _frames) return 0;
        RenderBlock();
    }
    const int count = std::min(frames, state.blockFrames - state.handedOut);
    std::copy_n(state.block + std::size_t(state.handedOut) * std::size_t(_channels),
                std::size_t(count) * std::size_t(_channels), out);
    state.handedOut += count;
    return std::max(count, 0);
}

void ScoreRenderer::RenderBlock() {
    State& state = *_state;
    Buses& buses = state.buses;
    const std::int64_t at = state.at;
    const int frames = int(std::min<std::int64_t>(kBlock, _frames - at));
    const std::int64_t fadeInFrames = std::max<std::int64_t>(std::llround(_mix.fadeIn * kRate), 1);
    const std::int64_t fadeOutFrames =
        std::max<std::int64_t>(std::llround(_mix.fadeOut * kRate), 1);
    buses.Clear(frames);
    // Voices from earlier blocks go first, from offset 0. The predicate does the mixing itself,
    // and runs exactly once for each voice.
    std::erase_if(state.playing, [&](Playing& p) { return !MixVoice(p, buses, 0, frames); });
    // This stops at the first event beyond the block, which is why the events must be sorted.
    // Notes at or after the clip's end never start.
    while (state.next < _events.size() &&
           std::llround(_events[state.next]->start * kRate) < at + frames) {
        const Score::Event& event = *_events[state.next++];
        const Instrument& instrument = _score.Instruments()[std::size_t(event.instrument)];
        Playing started{instrument.voice(event.note), &instrument};
        if (!started.voice) continue;
        // A note at frame 600 in the block that starts at 512 gets offset 88, so starts are exact
        // to the frame and not to the block.
        const int offset = int(std::max<std::int64_t>(std::llround(event.start * kRate) - at, 0));
        // A voice that ends within its first block is heard but never joins the list.
        if (MixVoice(started, buses, offset, frames)) state.playing.push_back(std::move(started));
    }
    // The echo's repeats go to the mix and, more quietly, into the room.
    std::fill(buses.voiceL, buses.voiceL + frames, 0.0f);
    std::fill(buses.voiceR, buses.voiceR + frames, 0.0f);
    state.echo.Process(buses.echoL, buses.echoR, buses.voiceL, buses.voiceR, frames);
    for (int i = 0; i < frames; ++i) {
        buses.dryL[i] += buses.voiceL[i] * _mix.echoLevel;
        buses.dryR[i] += buses.voiceR[i] * _mix.echoLevel;
        buses.roomL[i] += buses.voiceL[i] * 0.3f;
        buses.roomR[i] += buses.voiceR[i] * 0.3f;
    }
    // The scratch buses now take the room's output. The room has to run after the echo, because
    // its input includes the repeats.
    std::fill(buses.voiceL, buses.voiceL + frames, 0.0f);
    std::fill(buses.voiceR, buses.voiceR + frames, 0.0f);
    state.room.Process(buses.roomL, buses.roomR, buses.voiceL, buses.voiceR, frames);

    for (int i = 0; i < frames; ++i) {
        const std::int64_t frame = at + i;
        float fade = 1;
        if (frame < fadeInFrames) fade = float(frame) / float(fadeInFrames);
        // The last frame gets a fade of exactly 0. With a fade-out of 100 frames, 100 frames
        // before the end still play in full and 99 before it at 0.98. Where the two fades overlap,
        // the lower one counts.
        if (_frames - frame < fadeOutFrames)
            fade = std::min(fade, float(_frames - frame - 1) / float(fadeOutFrames));
        const float gain = _mix.gain * std::max(fade, 0.0f);
        float l = state.highL.Process(buses.dryL[i] + buses.voiceL[i] * _mix.reverbLevel);
        float r = state.highR.Process(buses.dryR[i] + buses.voiceR[i] * _mix.reverbLevel);
        // Clipping comes after the high-pass, so a constant offset does not push the signal
        // towards one side of the curve.
        l = SoftClip(l * gain);
        r = SoftClip(r * gain);
        float* out = &state.block[std::size_t(i) * std::size_t(_channels)];
        if (_channels == 2) {
            out[0] = l;
            out[1] = r;
        } else {
            out[0] = 0.5f * (l + r);
        }
    }
    state.at += frames;
    state.blockFrames = frames;
    state.handedOut = 0;
}

void RenderScore(const Score& score, const ScoreMix& mix, ClipBuffer& buffer,
                 const std::atomic<bool>& cancel) {
    const std::int64_t total = buffer.Frames();
    const int channels = buffer.Channels();
    ScoreRenderer renderer(score, mix, channels, total);
    // A clip scaled to its peak at the end is gathered whole first (short effects); every other
    // one is stored block by block, so it can play while the rest renders.
    const bool normalize = mix.normalizePeak > 0;
    std::vector<float> whole(normalize ? std::size_t(total) * std::size_t(channels) : 0);
    std::vector<float> block(std::size_t(kBlock) * std::size_t(channels));
    for (std::int64_t at = 0; at < total && !cancel;) {
        float* out = normalize ? &whole[std::size_t(at) * std::size_t(channels)] : block.data();
        const int frames = renderer.Generate(out, int(std::min<std::int64_t>(kBlock, total - at)));
        if (frames <= 0) break;
        if (!normalize) {
            buffer.Write(at, block.data(), frames);
            buffer.Publish(at + frames);
        }
        at += frames;
    }
    // A cancelled clip that was to be normalised leaves the buffer untouched; one stored block by
    // block keeps what was published so far.
    if (!normalize || cancel) return;
    float peak = 0;
    for (float sample : whole) peak = std::max(peak, std::abs(sample));
    // Silence has no peak to divide by and is stored as it is. Otherwise a peak of 0.4 with a
    // target of 0.8 doubles every sample.
    if (peak > 0) {
        const float scale = mix.normalizePeak / peak;
        for (float& sample : whole) sample *= scale;
    }
    buffer.Write(0, whole.data(), total);
    buffer.Publish(total);
}

}  // namespace zorvik::synth
