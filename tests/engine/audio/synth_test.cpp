// The synthesiser: instruments in tune and ending in silence, scores placed to the frame and the
// same on every render, loops that join without a seam, and songs written in degrees.

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/loop.h"
#include "engine/audio/synth/score.h"
#include "engine/audio/synth/song.h"
#include "engine/audio/synth/synth_math.h"
#include "tests/engine/audio/audio_test_util.h"

namespace zorvik {
namespace {

using namespace synth;
using audio_test::LargestStep;

// Renders notes, scores, loops and songs straight into memory and measures the samples, with no
// mixer or device involved. Single voices go through RenderVoice, whose Rendered result is then
// checked for pitch, level and ending. Scores and loops are rendered into a ClipBuffer and checked
// for timing, peak, published frames and the join of the loop. That whole render is also the
// reference for the generators, which must give identical stored samples in pieces of several
// sizes and after a rewind. The song tests go from text to notes, and from a song to the events of
// a score.
struct Rendered {
    std::vector<float> left;
    bool ended = false;
};

// Renders in blocks of 512 until `seconds` is reached or the voice reports its end. The right
// channel is rendered because the voice needs somewhere to put it, and then dropped.
Rendered RenderVoice(SynthVoice& voice, double seconds) {
    Rendered out;
    out.left.assign(std::size_t(seconds * kRate), 0.0f);
    std::vector<float> right(out.left.size());
    for (std::size_t at = 0; at < out.left.size(); at += 512) {
        const int count = int(std::min<std::size_t>(512, out.left.size() - at));
        // A false return means the voice ended within this block, so the block is kept and the
        // rest cut off. `ended` stays false when the time ran out first.
        if (!voice.Render(out.left.data() + at, right.data() + at, count)) {
            out.left.resize(at + std::size_t(count));
            out.ended = true;
            break;
        }
    }
    return out;
}

// The fundamental by autocorrelation, searched within a fifth either side of `near`.
double PitchNear(const std::vector<float>& signal, double near, std::size_t from,
                 std::size_t length) {
    // For 440 Hz at 48000 samples a second this searches lags 72 to 163 around the period of 109.
    // Staying within a fifth keeps out two periods, 218, where a periodic signal matches itself
    // just as well and would read an octave low.
    const int minLag = int(kRate / (near * 1.5)), maxLag = int(kRate / (near / 1.5));
    // Sized so that index maxLag + 1 exists: the loop fills it too, because a peak at maxLag needs
    // a right neighbour for the parabola.
    std::vector<double> score(std::size_t(maxLag) + 2, 0.0);
    for (int lag = minLag; lag <= maxLag + 1; ++lag) {
        double sum = 0, energy = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            // Reads as far as from + length + maxLag, so the caller must pass a signal longer than
            // that.
            sum += double(signal[i]) * signal[i + std::size_t(lag)];
            // Does not depend on the lag, so dividing by it scales the scores without changing
            // which lag wins.
            energy += double(signal[i]) * signal[i];
        }
        score[std::size_t(lag)] = energy > 0 ? sum / energy : 0;
    }
    int best = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (score[std::size_t(lag)] > score[std::size_t(best)]) best = lag;
    // A parabola through the peak and its neighbours finds the lag between samples.
    const double a = score[std::size_t(best) - 1], b = score[std::size_t(best)],
                 c = score[std::size_t(best) + 1];
    // The offset leans towards the higher neighbour: a = 0.8, b = 1, c = 0.9 gives -0.1 / -0.6 =
    // 0.17. Without it 880 Hz, a period of 54.5 samples, would be read at lag 55 as 872.7 Hz, 0.8
    // % off and beyond the tolerances below.
    const double offset = (a - c) / (2 * (a - 2 * b + c));
    // Three equal scores, as silence gives, make the offset 0 / 0; the whole lag is then used as
    // it is.
    return kRate / (best + (std::isfinite(offset) ? offset : 0));
}

// Sets the fields the tests vary and leaves the rest of NoteSpec at its defaults.
NoteSpec Note(float hz, double gate = 0.5, float velocity = 0.8f) {
    NoteSpec note;
    note.hz = hz;
    note.gate = gate;
    note.velocity = velocity;
    return note;
}

TEST(SynthTest, PitchedInstrumentsPlayInTune) {
    using Make = std::function<std::unique_ptr<SynthVoice>(const NoteSpec&)>;
    struct Case {
        const char* name;
        Make make;
        double tolerance;  // of the frequency
    };
    // 5 cents is about 0.3 %: a plucked string tuned only to whole samples misses by more. The
    // pad's saws are detuned around the note on purpose, which blurs the measurement a little.
    // (Bells are left out: their partials are inharmonic by design.)
    const Case instruments[] = {
        {"mallet", [](const NoteSpec& n) { return Mallet(n); }, 0.003},
        {"pluck", [](const NoteSpec& n) { return Pluck(n); }, 0.003},
        {"pad", [](const NoteSpec& n) { return Pad(n); }, 0.005},
        {"bass", [](const NoteSpec& n) { return Bass(n); }, 0.003},
    };
    for (const Case& instrument : instruments) {
        // From 110 Hz to 880 Hz: the higher the note, the shorter its period and the more a
        // fraction of a sample matters.
        for (float midi : {45.0f, 57.0f, 69.0f, 76.0f, 81.0f}) {
            const double hz = MidiToHz(midi);
            SCOPED_TRACE(testing::Message() << instrument.name << " at " << hz << " Hz");
            auto voice = instrument.make(Note(float(hz), 1.0));
            const Rendered out = RenderVoice(*voice, 0.8);
            // PitchNear reads up to one and a half periods past its window, so two are demanded.
            // This has to stop the test, since a voice that ended early would otherwise be read
            // out of bounds.
            ASSERT_GT(out.left.size(), std::size_t(9600 + 4800 + 2 * kRate / hz));
            // The window begins 0.2 s in, clear of the onset, and lasts 0.1 s, which is 11 periods
            // of the lowest note.
            EXPECT_NEAR(PitchNear(out.left, hz, 9600, 4800), hz, hz * instrument.tolerance);
        }
    }
}

TEST(SynthTest, ABlipGlidesToItsEndPitch) {
    BlipTone tone;
    tone.endHz = 900;
    tone.glide = 0.01f;
    tone.decay = 0.3f;
    // A single sine rises through zero once a cycle, which is what ZeroCrossingHz counts.
    tone.harmonic = 0;
    auto voice = Blip(Note(2000), tone);
    const Rendered out = RenderVoice(*voice, 0.5);
    // Measures from 0.1 s to 0.2 s, long after a glide of 0.01 should have settled, and allows 1 %
    // of 900 Hz.
    EXPECT_NEAR(audio_test::ZeroCrossingHz({out.left.begin() + 4800, out.left.begin() + 9600}), 900,
                9);
}

TEST(SynthTest, EveryVoiceFallsSilentOnItsOwnWithoutAClickAtTheEnd) {
    using Make = std::function<std::unique_ptr<SynthVoice>(const NoteSpec&)>;
    // HiHat and Blip have a further parameter with a default. Defaults are lost when a function is
    // held in a std::function, so these go through a lambda while Kick, Snap and Shaker are passed
    // as they are.
    const std::pair<const char*, Make> voices[] = {
        {"mallet", [](const NoteSpec& n) { return Mallet(n); }},
        {"pluck", [](const NoteSpec& n) { return Pluck(n); }},
        {"pad", [](const NoteSpec& n) { return Pad(n); }},
        {"bass", [](const NoteSpec& n) { return Bass(n); }},
        {"kick", Kick},
        {"snap", Snap},
        {"hat", [](const NoteSpec& n) { return HiHat(n); }},
        {"open hat", [](const NoteSpec& n) { return HiHat(n, true); }},
        {"shaker", Shaker},
        {"bell", [](const NoteSpec& n) { return Bell(n); }},
        {"blip", [](const NoteSpec& n) { return Blip(n); }},
        {"sweep", [](const NoteSpec& n) { return Sweep(n); }},
    };
    for (const auto& [name, make] : voices) {
        SCOPED_TRACE(name);
        auto voice = make(Note(330, 0.3));
        const Rendered out = RenderVoice(*voice, 10.0);
        // Has to stop the test: the tail measured below is the voice's ending only if the voice
        // did end.
        ASSERT_TRUE(out.ended) << "still sounding after 10 s";
        float peak = 0, last = 0;
        for (float s : out.left) peak = std::max(peak, std::abs(s));
        // The last 480 samples are 10 ms. The subtraction cannot go below zero, because
        // RenderVoice keeps whole blocks and an ended voice thus has at least 512 samples.
        for (std::size_t i = out.left.size() - 480; i < out.left.size(); ++i)
            last = std::max(last, std::abs(out.left[i]));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LT(last, peak * DbToGain(-60)) << "ends while still audible";
        // The first sample starts from (near) silence too.
        EXPECT_LT(std::abs(out.left.front()), peak * 0.1f);
    }
}

// A score with one instrument whose notes are blips.
Score BlipScore(std::vector<double> starts) {
    Score score;
    // Notes refer to their instrument by the number returned here, so it must be added before
    // them.
    const int blip = score.AddInstrument({[](const NoteSpec& n) { return Blip(n); }, 1.0f, 0, 0});
    for (double at : starts) score.Add(at, blip, Note(800));
    return score;
}

TEST(ScoreTest, NotesStartOnTheirFrameAndRenderTheSameEveryTime) {
    const Score score = BlipScore({0.25, 0.5});
    ScoreMix mix;
    mix.highpassHz = 1;  // keep the onset sharp enough to find
    ClipBuffer first(2, 48000), second(2, 48000);
    std::atomic<bool> cancel{false};
    RenderScore(score, mix, first, cancel);
    // The same score object again, so a render that left anything behind in it, or drew on
    // unrepeatable noise, would differ.
    RenderScore(score, mix, second, cancel);
    ASSERT_TRUE(first.IsComplete());
    EXPECT_TRUE(std::equal(first.Samples(), first.Samples() + 96000, second.Samples()));
    const std::int16_t* s = first.Samples();
    // Finds the first sample that is not zero in the interleaved data; halving the index gives the
    // frame, whichever channel it was in. A start at 0.25 s is frame 0.25 * 48000 = 12000.
    const auto firstSound = std::find_if(s, s + 96000, [](std::int16_t v) { return v != 0; }) - s;
    EXPECT_EQ(firstSound / 2, 12000);
}

TEST(ScoreTest, PublishesAsItRendersAndStopsWhenCancelled) {
    const Score score = BlipScore({0.0, 1.0, 2.0});
    ScoreMix mix;
    ClipBuffer buffer(2, 48000 * 3);
    std::atomic<bool> cancel{false};
    std::int64_t seenWhileRendering = 0;
    // The instrument itself stops the render once a second's worth has been handed out.
    Score watching;
    // Called when the renderer makes a note's voice, which lets the test look at the buffer in
    // mid-render. At the first note nothing is published and the render goes on; at the second,
    // frames are ready and it cancels. If the voices were all made beforehand, the count would
    // stay 0 and the test would fail.
    const int spy = watching.AddInstrument({[&](const NoteSpec& n) {
                                                seenWhileRendering = buffer.ReadyFrames();
                                                if (seenWhileRendering > 0) cancel = true;
                                                return Blip(n);
                                            },
                                            1.0f, 0, 0});
    for (double at : {0.0, 1.0, 2.0}) watching.Add(at, spy, Note(500));
    RenderScore(watching, mix, buffer, cancel);
    // The second note is due at frame 48000; the lower limit leaves room for frames that are
    // rendered but not yet published.
    EXPECT_GT(seenWhileRendering, 40000);  // the second note saw the first second published
    // Cancelling leaves the buffer short of its three seconds, so it does not pass for a complete
    // clip.
    EXPECT_LT(buffer.ReadyFrames(), buffer.Frames());
}

TEST(ScoreTest, NormalisingPutsThePeakWhereAskedAndTheEndFadesToSilence) {
    ScoreMix mix;
    mix.normalizePeak = DbToGain(-3);
    mix.fadeOut = 0.05;
    ClipBuffer buffer(2, 12000);  // ends while the blip still rings
    std::atomic<bool> cancel{false};
    Score score;
    BlipTone longRing;
    // Far longer than the buffer's 12000 frames, or 0.25 s, so the quiet end has to come from the
    // fade and not from the note dying away.
    longRing.decay = 2.0f;
    const int blip =
        score.AddInstrument({[longRing](const NoteSpec& n) { return Blip(n, longRing); }, 1, 0, 0});
    score.Add(0, blip, Note(600));
    RenderScore(score, mix, buffer, cancel);
    float peak = 0;
    for (std::size_t i = 0; i < 24000; ++i) peak = std::max(peak, std::abs(buffer.Sample(i)));
    // Within one step of the 16-bit samples.
    EXPECT_NEAR(peak, DbToGain(-3), 1.0f / ClipBuffer::kFullScale);
    // Sample 23998 is the left one of the last frame, 11999.
    EXPECT_LT(std::abs(buffer.Sample(23998)), 1e-3f);
}

// A texture with a slow wobble in it, so the loop's ends would differ if simply cut.
TextureGenerator WobblyTexture() {
    struct State {
        double phase = 0;
        Noise noise{5};
        OnePoleLowpass smooth{300};
    };
    // The state sits behind a shared pointer, so copies of this generator carry on one another's
    // sequence, while a new call of WobblyTexture starts again from the beginning with the same
    // noise.
    return [state = std::make_shared<State>()](float* left, float* right, int frames) {
        for (int i = 0; i < frames; ++i) {
            // At 0.37 Hz a loop of 4 s holds 1.48 cycles. The wobble factor below starts at 1.2
            // and would be about 1.33 after 4 s, so the ends do not meet by themselves.
            state->phase += 0.37 / kRate;
            const float wobble = float(std::sin(2 * std::numbers::pi * state->phase));
            left[i] = state->smooth.Process(state->noise.Next()) * (1.2f + wobble);
            right[i] = left[i] * 0.5f;
        }
    };
}

TEST(SeamlessLoopTest, TheLastFrameRunsOnIntoTheFirstAsSmoothlyAsAnyOtherStep) {
    ClipBuffer buffer(2, std::int64_t(4 * kRate));
    std::atomic<bool> cancel{false};
    // Takes the function WobblyTexture itself, not a texture made by it, so the renderer can start
    // a fresh one when it needs to.
    RenderSeamlessLoop(buffer, 0.5, WobblyTexture, DbToGain(-3), cancel);
    ASSERT_TRUE(buffer.IsComplete());
    std::vector<float> left(std::size_t(buffer.Frames()));
    float peak = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = buffer.Sample(2 * i);
        peak = std::max({peak, std::abs(left[i]), std::abs(buffer.Sample(2 * i + 1))});
    }
    EXPECT_NEAR(peak, DbToGain(-3), 1.0f / ClipBuffer::kFullScale);
    // The jump heard when the loop wraps round; it may be no larger than the steps already inside
    // the loop.
    const float seam = std::abs(left.front() - left.back());
    EXPECT_LE(seam, LargestStep(left));
    // Played twice in a row, the join is no rougher than the rest.
    std::vector<float> twice(left);
    twice.insert(twice.end(), left.begin(), left.end());
    EXPECT_LE(LargestStep(twice), LargestStep(left) * 1.0001f);
}

// What a generator hands out, asked for `piece` frames at a time.
std::vector<float> InPieces(SampleGenerator& generator, std::int64_t frames, int piece) {
    std::vector<float> out(std::size_t(frames) * 2);
    // Moves on by what the generator returned, which may be less than was asked for; after a 0 the
    // same place is simply asked for again.
    for (std::int64_t at = 0; at < frames;)
        at += generator.Generate(&out[std::size_t(at) * 2],
                                 int(std::min<std::int64_t>(piece, frames - at)));
    return out;
}

TEST(GeneratorTest, ScoresAndLoopsMakeTheSameSamplesInAnyPiecesAndAfterARewind) {
    // Ends 0.1 s after the last note begins, so the cut also falls where the score is rendering a
    // voice.
    const std::int64_t frames = std::int64_t(1.2 * kRate);
    ClipBuffer score(2, frames), loop(2, frames);
    std::atomic<bool> cancel{false};
    RenderScore(BlipScore({0.1, 0.77, 1.1}), ScoreMix{}, score, cancel);
    RenderSeamlessLoop(loop, 0.5, WobblyTexture, DbToGain(-3), cancel);
    // The references hold 16-bit samples, so the floats go through the same conversion and can be
    // compared exactly, without a tolerance.
    const auto stored = [](const std::vector<float>& floats) {
        std::vector<std::int16_t> out(floats.size());
        std::transform(floats.begin(), floats.end(), out.begin(), ClipBuffer::ToStored);
        return out;
    };
    const auto same = [&](const ClipBuffer& whole, const std::vector<float>& pieces) {
        const std::vector<std::int16_t> samples = stored(pieces);
        return std::equal(samples.begin(), samples.end(), whole.Samples());
    };
    // From single frames to pieces of 10000, with 333 dividing neither the length of 57600 frames
    // nor the other sizes, so joins fall at many different places.
    for (int piece : {1, 333, 4096, 10000}) {
        SCOPED_TRACE(piece);
        ScoreRenderer scores(BlipScore({0.1, 0.77, 1.1}), ScoreMix{}, 2, frames);
        EXPECT_TRUE(same(score, InPieces(scores, frames, piece)));
        // Must restore the complete starting state, not just the position: a filter or a voice
        // left over from the first pass would change samples and fail the exact comparison.
        scores.Rewind();
        EXPECT_TRUE(same(score, InPieces(scores, frames, piece))) << "after a rewind";
        LoopRenderer loops(WobblyTexture, 2, frames, 0.5, DbToGain(-3));
        EXPECT_TRUE(same(loop, InPieces(loops, frames, piece)));
        loops.Rewind();
        EXPECT_TRUE(same(loop, InPieces(loops, frames, piece))) << "after a rewind";
    }
}

TEST(SongTest, MelodiesAreReadInDegreesOfTheKey) {
    std::vector<std::string> errors;
    const auto notes = ParseMelody("1:1 3:.5 5:.5 1':1 r:1 | #4:2 b7,:1 5,:1", 60, 4, errors);
    EXPECT_TRUE(errors.empty());
    // Beats run on across the bars and the rest at beat 3 takes time without giving a note. With
    // the key at 60, #4 is 65 + 1 = 66, b7, is 71 - 1 - 12 = 58 and 5, is 67 - 12 = 55.
    const std::vector<std::pair<double, int>> expected = {{0, 60}, {1, 64}, {1.5, 67}, {2, 72},
                                                          {4, 66}, {6, 58}, {7, 55}};
    ASSERT_EQ(notes.size(), expected.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_DOUBLE_EQ(notes[i].beat, expected[i].first) << i;
        EXPECT_EQ(notes[i].midi, expected[i].second) << i;
    }
}

TEST(SongTest, MistakesInAMelodyAreNamedByBar) {
    struct Case {
        const char* melody;
        const char* error;
    };
    // Bars are counted from 1 and must fill four beats. Degrees stop at 7, with octaves written by
    // marks as in 1'', and a length must not be negative.
    const Case cases[] = {
        {"1:1 2:1 3:1", "bar 1: beats add up to 3, not 4"},
        {"1:4 | 8:4", "bar 2: \"8:4\" is not a note or a rest"},
        {"1:4 | x:2 2:2", "bar 2: \"x:2\" is not a note or a rest"},
        {"1:-1 1:5", "bar 1: \"1:-1\" is not a note or a rest"},
        {"1'':4 | 2:4 3:1", "bar 2: beats add up to 5, not 4"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        ParseMelody(c.melody, 60, 4, errors);
        // Looks for the message among those given, so further messages about the same melody do no
        // harm.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
            << c.melody << " gave " << testing::PrintToString(errors);
    }
}

TEST(SongTest, ASongIsCheckedAndArrangedOverItsChords) {
    Song song;
    song.name = "test";
    song.bpm = 120;
    song.keyRoot = 72;
    song.sections = {{{1, 5}, "1:4 | 5:2 3:2", 1.0f, false, false, false},
                     {{1}, "", 1.0f, false, false, true}};
    EXPECT_TRUE(CheckSong(song).empty());
    // At 120 beats a minute a bar of four beats lasts 2 s; two chords in the first section and one
    // in the second make three bars.
    EXPECT_DOUBLE_EQ(SongSeconds(song), 3 * 2.0 + song.tail);
    const Score score = ArrangeSong(song);
    // The melody's second bar starts on the fifth (G5) two seconds in, give or take the feel.
    bool found = false;
    for (const Score::Event& event : score.Events())
        if (std::abs(event.note.hz - MidiToHz(79)) < 0.01f && std::abs(event.start - 2.0) < 0.01)
            found = true;
    EXPECT_TRUE(found);

    song.sections[0].chords = {1, 9};
    // Each of the three bars fills its four beats, so the melody's length against two chords is
    // its one mistake, beside the chord 9 above.
    song.sections[0].melody = "1:4 | 5:2 3:2 | 1:4";
    const auto errors = CheckSong(song);
    EXPECT_EQ(errors.size(), 2u) << testing::PrintToString(errors);  // a bad degree, a bar too many
}

}  // namespace
}  // namespace zorvik
