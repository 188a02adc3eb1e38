#pragma once
// The synthesiser's instruments. Each makes the voice of one note from a note and a tone (the
// instrument's settings); every one is deterministic for a given note seed.

#include <array>
#include <memory>

#include "engine/audio/synth/synth_voice.h"

namespace zorvik::synth {

// A struck bar (marimba, vibraphone, glockenspiel): a few decaying partials and a soft knock.
struct MalletTone {
    std::array<float, 4> ratios{1.0f, 3.93f, 9.2f, 0.0f};
    std::array<float, 4> levels{1.0f, 0.28f, 0.07f, 0.0f};
    std::array<float, 4> decays{0.55f, 0.12f, 0.03f, 0.0f};  // seconds to 1/e at middle C
    float knock = 0.12f;                                     // level of the strike noise
    float tremoloHz = 0;                                     // amplitude wobble (vibraphone)
    float tremoloDepth = 0;
    float releaseAfterGate = -1;  // seconds to 1/e once the gate ends; < 0 rings on
};
std::unique_ptr<SynthVoice> Mallet(const NoteSpec& note, const MalletTone& tone = {});

// A plucked string (harp, soft guitar): a tuned noise burst in a damped delay loop.
struct PluckTone {
    float brightness = 0.5f;  // 0..1: how much of the burst's top end survives
    float sustain = 1.2f;     // seconds for the string to fall by 60 dB at middle C
    float releaseAfterGate = 0.25f;
    float body = 0.3f;  // a touch of low-mid warmth
};
std::unique_ptr<SynthVoice> Pluck(const NoteSpec& note, const PluckTone& tone = {});

// A soft pad: detuned saws under a slowly moving low-pass, spread across the stereo field.
struct PadTone {
    float attack = 0.6f, decay = 0.8f, sustain = 0.75f, release = 1.2f;
    float cutoff = 1600.0f;  // Hz, around which the filter drifts
    float drift = 0.25f;     // depth of the filter's slow movement, in octaves
    float detuneCents = 9.0f;
    float width = 0.7f;
};
std::unique_ptr<SynthVoice> Pad(const NoteSpec& note, const PadTone& tone = {});

// A round bass: a sine with two soft harmonics and a plucked envelope.
struct BassTone {
    float second = 0.28f, third = 0.1f;
    float decay = 0.35f, sustain = 0.55f, release = 0.07f;
    float drive = 1.2f;  // gentle saturation
};
std::unique_ptr<SynthVoice> Bass(const NoteSpec& note, const BassTone& tone = {});

// Drums. `note.hz` tunes the kick and the snare's body; the cymbals ignore it.
std::unique_ptr<SynthVoice> Kick(const NoteSpec& note);
std::unique_ptr<SynthVoice> Snap(const NoteSpec& note);  // a soft snare and clap blend
std::unique_ptr<SynthVoice> HiHat(const NoteSpec& note, bool open = false);
std::unique_ptr<SynthVoice> Shaker(const NoteSpec& note);

// A bright bell of inharmonic partials (sparkles, chimes).
struct BellTone {
    float decay = 1.1f;
    float brightness = 0.6f;
};
std::unique_ptr<SynthVoice> Bell(const NoteSpec& note, const BellTone& tone = {});

// A short sine blip whose pitch glides from `note.hz` to `endHz` (clicks, pops, bubbles).
struct BlipTone {
    float endHz = 440.0f;
    float glide = 0.02f;  // seconds to 1/e of the glide
    float decay = 0.04f;  // seconds to 1/e of the level
    float attack = 0.0008f;
    float harmonic = 0.15f;  // level of the octave above
    float click = 0.0f;      // level of a tiny noise tick at the start
};
std::unique_ptr<SynthVoice> Blip(const NoteSpec& note, const BlipTone& tone = {});

// Filtered noise swept from `note.hz` to `endHz` over the gate (swooshes).
struct SweepTone {
    float endHz = 4000.0f;
    float q = 1.4f;
    float attack = 0.35f;  // share of the gate spent rising
};
std::unique_ptr<SynthVoice> Sweep(const NoteSpec& note, const SweepTone& tone = {});

}  // namespace zorvik::synth
