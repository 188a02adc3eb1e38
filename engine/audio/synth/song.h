#pragma once
// A song as a composer writes it down — key, tempo, and sections of chords and a melody in scale
// degrees — and the arranger that turns it into a score: pad chords with smooth voice leading,
// plucked arpeggios, a bass line, light drums and a few bell accents, under the melody.
//
// Melodies are written bar by bar in scale degrees of the major key, bars split by "|":
//     "1:.5 3:.5 5:.5 3:.5 6:1 5:1 | 4:.5 3:.5 2:.5 3:.5 5:2"
// A note is a degree 1..7, optionally sharpened (#) or flattened (b), raised (') or lowered (,) by
// octaves, then ":" and its length in beats; "r:2" is a rest of two beats. Chords are the degrees
// of the key they stand on, one per bar (1 = I, 6 = vi, ...).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/synth/instruments.h"
#include "engine/audio/synth/score.h"

namespace zorvik::synth {

enum class ArpPattern { Up, UpDown, Broken, Offbeat };

struct SongSection {
    std::vector<int> chords;  // one scale degree per bar
    std::string melody;       // empty: no melody here
    float intensity = 1;      // 0: pad only, 0.5: light rhythm, 1: full band
    bool shaker = false;
    bool bells = false;   // bells double the melody an octave up, softly
    bool ending = false;  // the last section: the band thins out, the last chord rings
};

struct Song {
    std::string name;
    float bpm = 100;
    int keyRoot = 62;  // MIDI note of degree 1 in the melody's octave
    int beatsPerBar = 4;
    ArpPattern arp = ArpPattern::Up;
    std::uint32_t seed = 1;
    std::vector<SongSection> sections;

    MalletTone lead;
    PluckTone pluck;
    PadTone pad;
    BassTone bass;
    ScoreMix mix;
    float leadLevel = 0.55f;
    float arpLevel = 1.3f;
    float padLevel = 0.18f;
    float bassLevel = 0.35f;
    float drumLevel = 0.6f;
    double tail = 3.0;  // seconds after the last bar for the final chord to ring out
};

struct MelodyNote {
    double beat;   // from the start of the melody
    double beats;  // length
    int midi;
};

// Reads a melody; every problem (a bad token, a bar of the wrong length) goes to `errors`.
std::vector<MelodyNote> ParseMelody(const std::string& text, int keyRoot, int beatsPerBar,
                                    std::vector<std::string>& errors);

// Everything wrong with the song as written, one line each; empty when it can be arranged.
std::vector<std::string> CheckSong(const Song& song);

double SongSeconds(const Song& song);
Score ArrangeSong(const Song& song);

}  // namespace zorvik::synth
