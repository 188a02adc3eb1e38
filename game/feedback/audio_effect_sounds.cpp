// The game's sound effects, each a tiny score for the synthesiser.

#include <cmath>

#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/score.h"
#include "engine/audio/synth/synth_math.h"
#include "game/feedback/audio_library.h"

namespace zorvik {

namespace {

using namespace synth;

// A short clip of a score, its loudest sample at -3 dBFS.
AudioClipPtr EffectClip(const std::string& name, double seconds, Score score, ScoreMix mix = {}) {
    // Written over the caller's mix, so the effects share one peak and one fade-out whatever else
    // their mixes set.
    mix.normalizePeak = DbToGain(-3.0f);
    mix.fadeOut = 0.03;
    // Rounded up, so that a length that is not a whole number of frames is never cut short.
    const auto frames = std::int64_t(std::ceil(seconds * AudioClip::kSampleRate));
    // The score and mix are stored inside the callback, which therefore needs nothing from this
    // function after it returns. The cancel flag goes on to RenderScore.
    return AudioClip::Generated(
        name, 2, frames,
        [score = std::move(score), mix](ClipBuffer& buffer, const std::atomic<bool>& cancel) {
            RenderScore(score, mix, buffer, cancel);
        });
}

// For a blip or a sweep, hz is where the pitch starts; where it ends is the tone's endHz. The
// fields not set here keep the NoteSpec defaults.
NoteSpec At(float hz, float velocity, double gate = 0.1, float pan = 0) {
    NoteSpec note;
    note.hz = hz;
    note.velocity = velocity;
    note.gate = gate;
    note.pan = pan;
    return note;
}

// Shared by the click, match, coin and panel sounds. Success and Fail set larger rooms of their
// own, 0.6 and 0.55 against 0.35.
ScoreMix SmallRoom() {
    ScoreMix mix;
    mix.room = 0.35f;
    mix.damping = 0.6f;
    mix.reverbLevel = 0.7f;
    return mix;
}

// A soft wooden tick: it plays on every tap that sends a block away, so it must stay pleasant the
// hundredth time.
AudioClipPtr ButtonClick() {
    Score score;
    BlipTone tick;
    tick.endHz = 980;
    tick.glide = 0.006f;
    tick.decay = 0.018f;
    tick.harmonic = 0.12f;
    tick.click = 0.2f;
    // The tone is captured by value, here and in the other effects, because the score outlives
    // this function's locals; a reference would dangle by the time the clip is rendered.
    const int blip = score.AddInstrument(
        {[tick](const NoteSpec& n) { return Blip(n, tick); }, 1.0f, 0.08f, 0.0f});
    MalletTone bar;
    bar.levels = {1.0f, 0.15f, 0.0f, 0.0f};
    bar.decays = {0.06f, 0.02f, 0.01f, 0.0f};
    bar.knock = 0.05f;
    const int wood = score.AddInstrument(
        {[bar](const NoteSpec& n) { return Mallet(n, bar); }, 0.45f, 0.1f, 0.0f});
    // Both voices start at 0, so they fuse into one tick: a blip falling from 1500 to 980 Hz over
    // a bar at about 1319 Hz.
    score.Add(0.0, blip, At(1500, 1.0f));
    score.Add(0.0, wood, At(MidiToHz(88), 0.8f));
    return EffectClip(audio_clips::kButtonClick, 0.45, std::move(score), SmallRoom());
}

// Three bubbly pops climbing a major triad, and a sparkle on top: three blocks gone.
AudioClipPtr BlockMatch() {
    Score score;
    BlipTone bubble;
    bubble.glide = 0.014f;
    bubble.decay = 0.05f;
    bubble.harmonic = 0.18f;
    bubble.click = 0.05f;
    const float notes[3] = {MidiToHz(76), MidiToHz(80), MidiToHz(83)};  // E5, G#5, B5
    for (int i = 0; i < 3; ++i) {
        BlipTone pop = bubble;
        // The end pitch belongs to the tone, not the note, so each pop needs its own instrument.
        // Each starts well below its note and overshoots it slightly: for E5, 659 Hz, the glide
        // runs from about 409 to 699 Hz.
        pop.endHz = notes[i] * 1.06f;
        const int voice = score.AddInstrument(
            {[pop](const NoteSpec& n) { return Blip(n, pop); }, 0.9f, 0.18f, 0.05f});
        // The pops start at 0, 0.07 and 0.14 seconds, each a little louder than the last, and move
        // from one side through the centre to the other.
        score.Add(0.07 * i, voice,
                  At(notes[i] * 0.62f, 0.8f + 0.1f * float(i), 0.1, -0.3f + 0.3f * float(i)));
    }
    const int bell = score.AddInstrument({[](const NoteSpec& n) {
                                              return Bell(n, {0.5f, 0.7f});
                                          },
                                          0.35f, 0.4f, 0.1f});
    // E6 and B6, the root and fifth of the same triad, enter just after the third pop and sit on
    // opposite sides.
    score.Add(0.16, bell, At(MidiToHz(88), 0.7f, 0.3, 0.25f));
    score.Add(0.21, bell, At(MidiToHz(95), 0.5f, 0.3, -0.25f));
    ScoreMix mix = SmallRoom();
    mix.echoSeconds = 0.11;
    mix.echoFeedback = 0.25f;
    return EffectClip(audio_clips::kBlockMatch, 1.2, std::move(score), mix);
}

// Two quick bright bells, the second a fourth higher: a coin picked up, often several a second
// on the run, so short and light.
AudioClipPtr CoinPickup() {
    Score score;
    const int bell = score.AddInstrument({[](const NoteSpec& n) {
                                              return Bell(n, {0.5f, 0.7f});
                                          },
                                          0.5f, 0.25f, 0.05f});
    // B6 to E7, five semitones. The second bell starts at 0.055, just before the first one's gate
    // closes at 0.06, so there is no gap between them.
    score.Add(0.0, bell, At(MidiToHz(95), 0.75f, 0.06));
    score.Add(0.055, bell, At(MidiToHz(100), 0.9f, 0.18));
    return EffectClip(audio_clips::kCoinPickup, 1.1, std::move(score), SmallRoom());
}

// A bright rising arpeggio into a ringing major chord, with bells.
AudioClipPtr Success() {
    Score score;
    MalletTone bright;
    bright.levels = {1.0f, 0.35f, 0.1f, 0.0f};
    bright.decays = {0.7f, 0.15f, 0.04f, 0.0f};
    const int mallet = score.AddInstrument(
        {[bright](const NoteSpec& n) { return Mallet(n, bright); }, 0.8f, 0.3f, 0.15f});
    const int pluck = score.AddInstrument({[](const NoteSpec& n) {
                                               return Pluck(n, {0.6f, 1.4f, 0.6f, 0.3f});
                                           },
                                           0.45f, 0.3f, 0.0f});
    PadTone warm;
    warm.attack = 0.08f;
    warm.release = 0.9f;
    warm.cutoff = 2200;
    const int pad = score.AddInstrument(
        {[warm](const NoteSpec& n) { return Pad(n, warm); }, 0.22f, 0.5f, 0.0f});
    const int bell = score.AddInstrument({[](const NoteSpec& n) {
                                              return Bell(n, {1.0f, 0.7f});
                                          },
                                          0.3f, 0.5f, 0.15f});
    const int bass =
        score.AddInstrument({[](const NoteSpec& n) { return Bass(n); }, 0.5f, 0.05f, 0.0f});

    const int arpeggio[4] = {72, 76, 79, 84};  // C5 E5 G5 C6
    // The fourth note falls at 0.085 * 3 = 0.255 seconds, exactly when the chord and bass come in.
    // A change of this step means moving them as well.
    for (int i = 0; i < 4; ++i)
        score.Add(0.085 * i, mallet,
                  At(MidiToHz(float(arpeggio[i])), 0.75f + 0.06f * float(i), 0.5,
                     -0.2f + 0.15f * float(i)));
    const int chord[4] = {60, 64, 67, 72};
    // Strummed rather than struck: the strings are 0.018 seconds apart, the last at 0.309, just
    // ahead of the first bell at 0.32.
    for (int i = 0; i < 4; ++i)
        score.Add(0.255 + 0.018 * i, pluck,
                  At(MidiToHz(float(chord[i])), 0.7f, 1.2, -0.3f + 0.2f * float(i)));
    // The pad starts slightly before the chord, at 0.24, because its attack is slow. It holds C4,
    // E4 and G4, the chord without its top note.
    for (int note : {60, 64, 67}) score.Add(0.24, pad, At(MidiToHz(float(note)), 0.7f, 0.9));
    // C3, an octave below the lowest note of the chord.
    score.Add(0.255, bass, At(MidiToHz(48), 0.8f, 0.8));
    const int bells[3] = {91, 96, 100};  // G6 C7 E7
    // The bells enter 0.08 seconds apart and alternate between the two sides.
    for (int i = 0; i < 3; ++i)
        score.Add(0.32 + 0.08 * i, bell,
                  At(MidiToHz(float(bells[i])), 0.5f, 0.5, i % 2 ? 0.4f : -0.4f));
    ScoreMix mix;
    mix.room = 0.6f;
    mix.echoSeconds = 0.18;
    return EffectClip(audio_clips::kSuccess, 3.0, std::move(score), mix);
}

// Three soft steps down into a minor chord: a gentle "not this time", never a buzzer.
AudioClipPtr Fail() {
    Score score;
    MalletTone soft;
    soft.levels = {1.0f, 0.18f, 0.04f, 0.0f};
    soft.decays = {0.6f, 0.1f, 0.03f, 0.0f};
    soft.knock = 0.06f;
    const int mallet = score.AddInstrument(
        {[soft](const NoteSpec& n) { return Mallet(n, soft); }, 0.8f, 0.3f, 0.1f});
    PadTone dim;
    dim.attack = 0.12f;
    dim.release = 0.7f;
    // Half the cutoff of the pad in Success, for a darker chord.
    dim.cutoff = 1100;
    const int pad =
        score.AddInstrument({[dim](const NoteSpec& n) { return Pad(n, dim); }, 0.25f, 0.45f, 0.0f});
    const int bass =
        score.AddInstrument({[](const NoteSpec& n) { return Bass(n); }, 0.45f, 0.05f, 0.0f});
    const int steps[3] = {76, 72, 69};  // E5 C5 A4
    // Each step is softer than the one before, 0.75, 0.70 and 0.65, and the last is held three
    // times as long so that the phrase comes to rest on A4.
    for (int i = 0; i < 3; ++i)
        score.Add(0.17 * i, mallet,
                  At(MidiToHz(float(steps[i])), 0.75f - 0.05f * float(i), i == 2 ? 0.9 : 0.3));
    // A3, C4 and E4: the A minor chord spelled by the three steps, an octave or so lower. It
    // enters at 0.32, just ahead of the last step at 0.34, where the bass joins on A2.
    for (int note : {57, 60, 64}) score.Add(0.32, pad, At(MidiToHz(float(note)), 0.6f, 0.7));
    score.Add(0.34, bass, At(MidiToHz(45), 0.7f, 0.6));
    ScoreMix mix;
    mix.room = 0.55f;
    return EffectClip(audio_clips::kFail, 2.6, std::move(score), mix);
}

// A panel sliding in (an upward swoosh and a pip) or out (the reverse).
AudioClipPtr PanelSound(const char* name, bool opening) {
    Score score;
    SweepTone sweep;
    // Together with the note's start pitch below, this sets the direction: opening sweeps from 520
    // up to 3400, closing from 3000 down to 450.
    sweep.endHz = opening ? 3400.0f : 450.0f;
    sweep.attack = opening ? 0.6f : 0.3f;
    sweep.q = 1.6f;
    const int swoosh = score.AddInstrument(
        {[sweep](const NoteSpec& n) { return Sweep(n, sweep); }, 0.8f, 0.15f, 0.0f});
    BlipTone pip;
    // The pip glides a fifth between A5 and E6, upward for opening and downward for closing. The
    // start pitch is given with the note, so the two choices must stay opposite.
    pip.endHz = MidiToHz(opening ? 88 : 81);
    pip.glide = 0.025f;
    pip.decay = 0.05f;
    pip.harmonic = 0.1f;
    const int blip =
        score.AddInstrument({[pip](const NoteSpec& n) { return Blip(n, pip); }, 0.35f, 0.2f, 0.0f});
    score.Add(0.0, swoosh,
              At(opening ? 520.0f : 3000.0f, 0.9f, opening ? 0.26 : 0.22, opening ? -0.2f : 0.2f));
    // On opening the pip comes 0.15 seconds into the swoosh; on closing it starts with it.
    score.Add(opening ? 0.15 : 0.0, blip, At(MidiToHz(opening ? 81 : 88), 0.7f));
    return EffectClip(name, opening ? 0.8 : 0.65, std::move(score), SmallRoom());
}

}  // namespace

// Each key repeats the name its clip was created with, so a renamed effect must change in both
// places. The panel sounds take theirs as an argument because one function makes both.
std::vector<std::pair<std::string, AudioClipPtr>> MakeEffectClips() {
    return {
        {audio_clips::kButtonClick, ButtonClick()},
        {audio_clips::kBlockMatch, BlockMatch()},
        {audio_clips::kCoinPickup, CoinPickup()},
        {audio_clips::kSuccess, Success()},
        {audio_clips::kFail, Fail()},
        {audio_clips::kPanelOpen, PanelSound(audio_clips::kPanelOpen, true)},
        {audio_clips::kPanelClose, PanelSound(audio_clips::kPanelClose, false)},
    };
}

}  // namespace zorvik
