#pragma once
// A piece of synthesised sound written down: instruments with their mix settings, notes placed in
// time, and the settings of the shared room and echo. RenderScore turns it into samples.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/clip_buffer.h"
#include "engine/audio/sample_generator.h"
#include "engine/audio/synth/synth_voice.h"

namespace zorvik::synth {

struct Instrument {
    std::function<std::unique_ptr<SynthVoice>(const NoteSpec&)> voice;
    float level = 1;   // into the dry mix
    float reverb = 0;  // send into the room
    float echo = 0;    // send into the echo
};

struct ScoreMix {
    float room = 0.7f;
    float damping = 0.5f;
    float reverbLevel = 1;
    double echoSeconds = 0.375;
    float echoFeedback = 0.3f;
    float echoLevel = 1;
    float gain = 1;         // master gain before the soft ceiling
    float highpassHz = 30;  // takes out rumble and any offset
    double fadeIn = 0.002;  // seconds
    double fadeOut = 0.05;  // seconds before the end of the buffer
    // Above 0: the whole clip is rendered first and scaled so that its loudest sample sits at this
    // level, then published at once (short effects). At 0 it is published as it renders.
    float normalizePeak = 0;
};

class Score {
public:
    struct Event {
        double start;  // seconds
        int instrument;
        NoteSpec note;
    };

    int AddInstrument(Instrument instrument);
    // Places a note; its seed is made from the note's place in the score, so a score renders the
    // same every time.
    void Add(double start, int instrument, NoteSpec note);

    const std::vector<Instrument>& Instruments() const { return _instruments; }
    const std::vector<Event>& Events() const { return _events; }
    double LastStart() const;

private:
    std::vector<Instrument> _instruments;
    std::vector<Event> _events;
};

// Renders a score of `frames` frames block by block: the same samples whether it is asked for the
// whole clip at once or a few frames at a time. A clip to be scaled to its peak (normalizePeak)
// comes out unscaled here; RenderScore scales it.
class ScoreRenderer final : public SampleGenerator {
public:
    ScoreRenderer(Score score, const ScoreMix& mix, int channels, std::int64_t frames);
    ~ScoreRenderer() override;
    int Generate(float* out, int frames) override;
    void Rewind() override;

private:
    struct State;
    void RenderBlock();

    Score _score;
    ScoreMix _mix;
    int _channels;
    std::int64_t _frames;
    std::vector<const Score::Event*> _events;  // by start
    std::unique_ptr<State> _state;
};

// Renders `score` into `buffer` from its first frame to its last, publishing block by block so the
// buffer can be played while it fills. Stops early once `cancel` is set.
void RenderScore(const Score& score, const ScoreMix& mix, ClipBuffer& buffer,
                 const std::atomic<bool>& cancel);

}  // namespace zorvik::synth
