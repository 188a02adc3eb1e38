/*
 * Turns a song description into a Score. ArrangeSong runs an Arranger, which registers the
 * instruments and then goes through the sections, writing melody and pads for a whole section and
 * arpeggio, bass and drums bar by bar. Pitches come from scale degrees through DegreeMidi, and
 * times from the bar number and the length of a beat. All jitter is drawn from one seeded
 * sequence, so the order of the calls is part of the result. CheckSong reports mistakes in the
 * description; arranging does not report them.
 */
#include "engine/audio/synth/song.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/audio/synth/synth_math.h"

namespace zorvik::synth {

namespace {

// Semitones of the seven scale steps above the key's root.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};

// The pitch of a scale degree (1-based, may run past 7 into the next octaves).
int DegreeMidi(int keyRoot, int degree) {
    // Division rounds towards zero, so negative indexes are shifted to round down. With keyRoot
    // 60, degree 8 gives 72, and degree 0, which BassLine can ask for, gives 59, the step below
    // the root.
    const int index = degree - 1;
    const int octave = index >= 0 ? index / 7 : -((-index + 6) / 7);
    return keyRoot + 12 * octave + kMajor[std::size_t(index - octave * 7)];
}

// Reads an optional # or b, a degree from 1 to 7, any number of ' or , marks for octaves up or
// down, then a colon and the length in beats. With keyRoot 60, "#4':1.5" gives 65 + 12 + 1 = 78
// for one and a half beats. A rest is "r" with a length, and leaves `midi` as it was.
bool ParseToken(const std::string& token, int keyRoot, double& beats, int& midi, bool& rest) {
    const auto colon = token.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string pitch = token.substr(0, colon);
    const std::string length = token.substr(colon + 1);
    char* end = nullptr;
    beats = std::strtod(length.c_str(), &end);
    // The whole length must be a number: "1x" fails on the leftover character, and zero, negative
    // and NaN lengths fail the comparison.
    if (length.empty() || *end != '\0' || !(beats > 0)) return false;
    rest = pitch == "r";
    if (rest) return true;
    std::size_t at = 0;
    int accidental = 0;
    if (pitch[at] == '#' || pitch[at] == 'b') accidental = pitch[at++] == '#' ? 1 : -1;
    // The size is tested first, since an accidental may have used up the only character.
    if (at >= pitch.size() || pitch[at] < '1' || pitch[at] > '7') return false;
    const int degree = pitch[at++] - '0';
    int octave = 0;
    for (; at < pitch.size(); ++at) {
        if (pitch[at] == '\'') {
            ++octave;
        } else if (pitch[at] == ',') {
            --octave;
        } else {
            return false;
        }
    }
    midi = DegreeMidi(keyRoot, degree) + 12 * octave + accidental;
    return true;
}

// A small deterministic jitter, so that repeated notes are not machine-identical.
class Humanizer {
public:
    // Time and Velocity draw from the same noise, so one extra call to either shifts the jitter of
    // everything that follows.
    explicit Humanizer(std::uint32_t seed) : _noise(seed) {}
    double Time() { return 0.004 * double(_noise.Next()); }
    float Velocity(float velocity) {
        // The lower limit keeps a quiet note from being jittered down to silence.
        return std::clamp(velocity + 0.05f * _noise.Next(), 0.05f, 1.0f);
    }

private:
    Noise _noise;
};

// Chord tones (as MIDI notes, close voicing) placed near the previous voicing: pads glide between
// chords instead of jumping.
std::vector<int> VoiceChord(int keyRoot, int degree, const std::vector<int>& previous) {
    std::vector<int> tones = {DegreeMidi(keyRoot, degree), DegreeMidi(keyRoot, degree + 2),
                              DegreeMidi(keyRoot, degree + 4)};
    std::vector<int> best;
    int bestCost = 1 << 30;
    for (int inversion = 0; inversion < 3; ++inversion) {
        for (int shift = -36; shift <= 36; shift += 12) {
            std::vector<int> voicing;
            for (int i = 0; i < 3; ++i) {
                int note = tones[std::size_t((inversion + i) % 3)] + shift;
                while (!voicing.empty() && note <= voicing.back()) note += 12;
                voicing.push_back(note);
            }
            // Keeps the chord in a middle range, clear of the bass below 48. If nothing fits, the
            // result is empty: the pad stays silent for that chord and the next one starts afresh.
            if (voicing.front() < 52 || voicing.back() > 77) continue;
            int cost = 0;
            if (previous.size() == voicing.size()) {
                for (std::size_t i = 0; i < voicing.size(); ++i)
                    cost += std::abs(voicing[i] - previous[i]);
            } else {
                cost = std::abs(voicing.front() - 57);  // start around A3
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = voicing;
            }
        }
    }
    return best;
}

// The bass note of a chord: its root, between C2 and B2.
int BassRoot(int keyRoot, int degree) {
    // Whole octaves are added or removed until the note lies in 36..47, so the root's name never
    // changes.
    int note = DegreeMidi(keyRoot, degree);
    while (note >= 48) note -= 12;
    while (note < 36) note += 12;
    return note;
}

// Indexes of the instruments in the score, as AddInstrument returned them.
struct Parts {
    int lead, bell, arp, pad, bass, kick, snap, hat, openHat, shaker;
};

// The tones are copied out of the song and captured by value, so the finished score can outlive
// the song. The numbers after each voice are its dry level, room send and echo send.
Parts AddInstruments(const Song& song, Score& score) {
    Parts parts{};
    const MalletTone lead = song.lead;
    const PluckTone pluck = song.pluck;
    const PadTone pad = song.pad;
    const BassTone bass = song.bass;
    const float drums = song.drumLevel;
    parts.lead = score.AddInstrument(
        {[lead](const NoteSpec& n) { return Mallet(n, lead); }, song.leadLevel, 0.28f, 0.2f});
    parts.bell =
        score.AddInstrument({[](const NoteSpec& n) { return Bell(n); }, 0.35f, 0.45f, 0.25f});
    parts.arp = score.AddInstrument(
        {[pluck](const NoteSpec& n) { return Pluck(n, pluck); }, song.arpLevel, 0.3f, 0.12f});
    // The room send follows the pad's level, so turning the pad up or down keeps its balance of
    // dry sound and room.
    parts.pad = score.AddInstrument({[pad](const NoteSpec& n) { return Pad(n, pad); },
                                     song.padLevel, song.padLevel * 1.4f, 0.0f});
    parts.bass = score.AddInstrument(
        {[bass](const NoteSpec& n) { return Bass(n, bass); }, song.bassLevel, 0.03f, 0.0f});
    parts.kick = score.AddInstrument({Kick, drums, 0.03f, 0.0f});
    parts.snap = score.AddInstrument({Snap, drums * 1.3f, 0.2f, 0.0f});
    parts.hat = score.AddInstrument(
        {[](const NoteSpec& n) { return HiHat(n, false); }, drums * 1.0f, 0.1f, 0.0f});
    parts.openHat = score.AddInstrument(
        {[](const NoteSpec& n) { return HiHat(n, true); }, drums * 0.45f, 0.15f, 0.0f});
    parts.shaker = score.AddInstrument({Shaker, drums * 0.45f, 0.12f, 0.0f});
    return parts;
}

// Holds references to the song and the score, so both must outlive it. It writes one song: the
// voicing and the jitter carry on from section to section.
class Arranger {
public:
    Arranger(const Song& song, Score& score)
        : _song(song),
          _score(score),
          _parts(AddInstruments(song, score)),
          _beat(60.0 / song.bpm),
          _human(song.seed) {}

    // `bar` counts through the whole song, while `i` counts within a section. Melody and Pads must
    // see `bar` before the inner loop moves it past the section.
    void Arrange() {
        int bar = 0;
        for (std::size_t s = 0; s < _song.sections.size(); ++s) {
            const SongSection& section = _song.sections[s];
            const SongSection* next =
                s + 1 < _song.sections.size() ? &_song.sections[s + 1] : nullptr;
            Melody(section, bar);
            Pads(section, bar);
            for (std::size_t i = 0; i < section.chords.size(); ++i) {
                const int chord = section.chords[i];
                // The bass leads into the next chord, so the last bar of a section looks ahead to
                // the first chord of the next one; at the end of the song the chord leads to
                // itself.
                const int following = i + 1 < section.chords.size()   ? section.chords[i + 1]
                                      : next && !next->chords.empty() ? next->chords.front()
                                                                      : chord;
                const bool last = i + 1 == section.chords.size();
                const int fromEnd = int(section.chords.size() - i);
                float intensity = section.intensity;
                // An ending thins out over its last two bars: no drums in either, no bass in the
                // first of them, and one long bass note in the last.
                if (section.ending && fromEnd <= 2) intensity = 0;
                Arpeggio(bar, chord, section.ending && fromEnd == 1);
                BassLine(bar, chord, following, intensity, section.ending && fromEnd == 1);
                Drums(bar, intensity, section.shaker, last, int(i));
                if (i == 0 && (section.bells || s == 0)) Sparkle(bar, chord);
                ++bar;
            }
        }
    }

private:
    // In seconds. At 120 beats per minute a beat lasts 0.5 s, so bar 3 of a song in four starts at
    // 6 s.
    double BarStart(int bar) const { return bar * _song.beatsPerBar * _beat; }
    void Note(double seconds, int part, int midi, float velocity, double gate, float pan) {
        NoteSpec note;
        note.hz = MidiToHz(float(midi));
        note.velocity = velocity;
        note.gate = gate;
        note.pan = pan;
        note.seed = _song.seed;
        // Jitter can move a note in the first bar to before 0, and the score would drop it; it is
        // moved to 0 instead. The shared seed is made different for each note by Score::Add.
        _score.Add(std::max(seconds, 0.0), part, note);
    }
    void Hit(int bar, double beat, int part, float velocity, float hz = 0, float pan = 0) {
        NoteSpec note;
        // A pitch of 0 means the drum was given none, and 55 Hz stands in.
        note.hz = hz > 0 ? hz : 55.0f;
        note.velocity = _human.Velocity(velocity);
        note.pan = pan;
        note.seed = _song.seed;
        _score.Add(std::max(BarStart(bar) + beat * _beat + _human.Time(), 0.0), part, note);
    }

    void Melody(const SongSection& section, int firstBar) {
        if (section.melody.empty()) return;
        std::vector<std::string> errors;
        // The errors are thrown away here. A token that cannot be read is left out, and the notes
        // after it in the same bar move forward by its length.
        const auto notes = ParseMelody(section.melody, _song.keyRoot, _song.beatsPerBar, errors);
        for (const MelodyNote& m : notes) {
            // Jitter is drawn once per note, so the bell below starts together with the lead it
            // doubles an octave higher.
            const double start = BarStart(firstBar) + m.beat * _beat + _human.Time();
            const bool downbeat = std::fmod(m.beat, double(_song.beatsPerBar)) < 1e-6;
            const float velocity = _human.Velocity(downbeat ? 0.85f : 0.72f);
            // The gate is a little shorter than the written length, so repeated notes are
            // separated.
            Note(start, _parts.lead, m.midi, velocity, m.beats * _beat * 0.95, 0.05f);
            // Notes under half a beat get no bell, which keeps quick runs from blurring.
            if (section.bells && m.beats >= 0.5)
                Note(start, _parts.bell, m.midi + 12, 0.3f, m.beats * _beat, -0.2f);
        }
    }

    // One pad note per chord tone, held across bars that repeat the chord.
    void Pads(const SongSection& section, int firstBar) {
        for (std::size_t i = 0; i < section.chords.size();) {
            // `j` ends one past the run of equal chords. Chords 1 1 4 give one pad over two bars
            // and another over one; a run does not reach into the next section.
            std::size_t j = i + 1;
            while (j < section.chords.size() && section.chords[j] == section.chords[i]) ++j;
            const bool final = section.ending && j == section.chords.size();
            _voicing = VoiceChord(_song.keyRoot, section.chords[i], _voicing);
            const double start = BarStart(firstBar + int(i));
            // The extra 0.12 s lets a chord overlap the start of the next. Two bars of four beats
            // at 0.5 s last 4.12 s.
            double length = double(j - i) * _song.beatsPerBar * _beat + 0.12;
            if (final) length += _song.tail * 0.5;
            const float pans[3] = {-0.3f, 0.1f, 0.35f};
            for (std::size_t k = 0; k < _voicing.size(); ++k)
                Note(start, _parts.pad, _voicing[k], 0.55f, length, pans[k % 3]);
            i = j;
        }
    }

    // The cell starts again with every bar, so a bar in three plays the first six notes of the
    // eight in UpDown.
    void Arpeggio(int bar, int chord, bool final) {
        const int root = DegreeMidi(_song.keyRoot, chord) - 12;
        const int third = DegreeMidi(_song.keyRoot, chord + 2) - 12;
        const int fifth = DegreeMidi(_song.keyRoot, chord + 4) - 12;
        std::vector<int> cell;
        switch (_song.arp) {
            case ArpPattern::Up:
                cell = {root, fifth, root + 12, third + 12};
                break;
            case ArpPattern::UpDown:
                cell = {root, third, fifth, root + 12, fifth, third, root, third};
                break;
            case ArpPattern::Broken:
                cell = {root, fifth, third + 12, fifth};
                break;
            case ArpPattern::Offbeat:
                cell = {third + 12, fifth + 12};
                break;
        }
        const int steps = _song.beatsPerBar * 2;
        const double eighth = _beat * 0.5;
        for (int i = 0; i < steps; ++i) {
            if (_song.arp == ArpPattern::Offbeat && i % 2 == 0) continue;
            if (final && i >= 2) break;  // the last bar only sounds its chord once
            const int note = cell[std::size_t(i) % cell.size()];
            const float velocity = _human.Velocity(i % 2 == 0 ? 0.62f : 0.48f);
            // Ordinary notes last longer than their step, 0.4 s for an eighth of 0.25 s, so
            // neighbours overlap.
            const double gate = final ? _beat * 3 : eighth * 1.6;
            Note(BarStart(bar) + i * eighth + _human.Time(), _parts.arp, note, velocity, gate,
                 i % 2 == 0 ? -0.35f : 0.35f);
        }
    }

    // The intensity picks the line: nothing at 0, two notes below 1, five from 1 up. The final bar
    // plays one long root whatever the intensity.
    void BassLine(int bar, int chord, int following, float intensity, bool final) {
        if (intensity <= 0 && !final) return;
        const int root = BassRoot(_song.keyRoot, chord);
        const int fifth = root + 7;
        const double b = _beat;
        const double start = BarStart(bar);
        if (final) {
            Note(start, _parts.bass, root, 0.8f, _song.beatsPerBar * b + _song.tail * 0.4, 0);
            return;
        }
        if (intensity < 1) {
            Note(start, _parts.bass, root, 0.75f, 1.9 * b, 0);
            // The fifth drops an octave only if it stays at 36 or above. Root 43 gives 50 and
            // plays 38; root 36 gives 43 and stays there, since 31 would be too low.
            Note(start + 2 * b, _parts.bass, fifth - 12 >= 36 ? fifth - 12 : fifth, 0.65f, 1.9 * b,
                 0);
            return;
        }
        // Root, a push on the "and" of two, the fifth, then a step into the next chord.
        const int next = BassRoot(_song.keyRoot, following);
        // The approach is the scale step below the next root, moved by the same octaves as that
        // root. With keyRoot 60 and a following degree 5, 67 was lowered to 43, so 65 becomes 41.
        // If the root does not change, it leaps up an octave instead.
        const int approach = next == root ? root + 12
                                          : DegreeMidi(_song.keyRoot, following - 1) -
                                                (DegreeMidi(_song.keyRoot, following) - next);
        Note(start, _parts.bass, root, 0.85f, 1.4 * b, 0);
        Note(start + 1.5 * b, _parts.bass, root, 0.6f, 0.45 * b, 0);
        Note(start + 2 * b, _parts.bass, fifth - 12 >= 36 ? fifth - 12 : fifth, 0.75f, 0.95 * b, 0);
        Note(start + 3 * b, _parts.bass, root, 0.7f, 0.45 * b, 0);
        Note(start + 3.5 * b, _parts.bass, approach, 0.62f, 0.45 * b, 0);
    }

    // Hats play at any intensity above 0; below 1 only a single kick joins them. From 1 up the
    // pattern varies with the bar's place in its section.
    void Drums(int bar, float intensity, bool shaker, bool lastOfSection, int barInSection) {
        if (intensity <= 0) return;
        const int beats = _song.beatsPerBar;
        for (int i = 0; i < beats * 2; ++i)
            Hit(bar, i * 0.5, _parts.hat, i % 2 == 0 ? 0.5f : 0.32f, 0, 0.25f);
        if (intensity < 1) {
            Hit(bar, 0, _parts.kick, 0.6f, 52.0f);
            return;
        }
        Hit(bar, 0, _parts.kick, 0.9f, 52.0f);
        Hit(bar, 2, _parts.kick, 0.8f, 52.0f);
        if (barInSection % 2 == 1) Hit(bar, 2.5, _parts.kick, 0.55f, 52.0f);
        // Beats count from 0, so in a bar of four the snaps fall on the second and fourth beats.
        for (int beat = 1; beat < beats; beat += 2)
            Hit(bar, beat, _parts.snap, 0.7f, 190.0f, -0.1f);
        if (barInSection % 4 == 3) Hit(bar, beats - 0.5, _parts.openHat, 0.45f, 0, 0.3f);
        // Two quick snaps in the last half beat lead into the next section.
        if (lastOfSection) {
            Hit(bar, beats - 0.5, _parts.snap, 0.4f, 200.0f, 0.15f);
            Hit(bar, beats - 0.25, _parts.snap, 0.5f, 210.0f, -0.15f);
        }
        if (shaker)
            for (int i = 0; i < beats * 4; ++i)
                Hit(bar, i * 0.25, _parts.shaker, i % 2 == 0 ? 0.35f : 0.22f, 0, -0.4f);
    }

    // Two bells, the root and half a beat later the fifth, placed without jitter and panned to
    // opposite sides.
    void Sparkle(int bar, int chord) {
        const int root = DegreeMidi(_song.keyRoot, chord) + 12;
        Note(BarStart(bar), _parts.bell, root, 0.35f, 1.0, -0.4f);
        Note(BarStart(bar) + _beat * 0.5, _parts.bell, DegreeMidi(_song.keyRoot, chord + 4) + 12,
             0.28f, 1.0, 0.4f);
    }

    const Song& _song;
    Score& _score;
    Parts _parts;
    double _beat;
    Humanizer _human;
    // The last pad chord, kept between sections so that the first chord of a new one is also
    // placed close to it.
    std::vector<int> _voicing;
};

}  // namespace

// With keyRoot 60 and four beats, "1:2 r:1 3:1|5:4" gives 60 at beat 0, 64 at beat 3 and 67 at
// beat 4. Rests take up time but make no note. Errors are added to the list and parsing goes on,
// so one call finds them all; empty text gives neither notes nor errors.
std::vector<MelodyNote> ParseMelody(const std::string& text, int keyRoot, int beatsPerBar,
                                    std::vector<std::string>& errors) {
    std::vector<MelodyNote> notes;
    std::stringstream bars(text);
    std::string barText;
    double beat = 0;
    for (int bar = 1; std::getline(bars, barText, '|'); ++bar) {
        std::stringstream tokens(barText);
        std::string token;
        double inBar = 0;
        while (tokens >> token) {
            double beats = 0;
            int midi = 0;
            bool rest = false;
            if (!ParseToken(token, keyRoot, beats, midi, rest)) {
                errors.push_back("bar " + std::to_string(bar) + ": \"" + token +
                                 "\" is not a note or a rest");
                // The unreadable token adds no beats, so its bar will usually be reported for its
                // sum as well.
                continue;
            }
            if (!rest) notes.push_back({beat + inBar, beats, midi});
            inBar += beats;
        }
        // Lengths are decimal fractions that may not add up exactly, hence the tolerance.
        if (std::abs(inBar - beatsPerBar) > 1e-6) {
            std::ostringstream message;
            message << "bar " << bar << ": beats add up to " << inBar << ", not " << beatsPerBar;
            errors.push_back(message.str());
        }
        // The bar's nominal length is added, not the sum found, so a bar that is too short or too
        // long does not shift the ones after it.
        beat += beatsPerBar;
    }
    return notes;
}

// Gathers every problem instead of stopping at the first; an empty list means none was found.
// Sections are numbered from 1 in the messages.
std::vector<std::string> CheckSong(const Song& song) {
    std::vector<std::string> errors;
    const std::string name = song.name.empty() ? "song" : song.name;
    // Written as a negated range so that a NaN tempo is refused too.
    if (!(song.bpm >= 40 && song.bpm <= 240)) errors.push_back(name + ": tempo out of range");
    if (song.beatsPerBar < 2 || song.beatsPerBar > 8)
        errors.push_back(name + ": beats per bar out of range");
    if (song.sections.empty()) errors.push_back(name + ": no sections");
    for (std::size_t s = 0; s < song.sections.size(); ++s) {
        const SongSection& section = song.sections[s];
        const std::string where = name + ": section " + std::to_string(s + 1);
        if (section.chords.empty()) errors.push_back(where + ": no chords");
        for (int chord : section.chords)
            if (chord < 1 || chord > 7) errors.push_back(where + ": chord degree out of 1..7");
        if (section.melody.empty()) continue;
        std::vector<std::string> melodyErrors;
        ParseMelody(section.melody, song.keyRoot, song.beatsPerBar, melodyErrors);
        for (const std::string& error : melodyErrors) errors.push_back(where + ": " + error);
        // Counts separators, so a closing '|' counts as one more bar. Melody and chords must cover
        // the same number of bars, because each chord stands for one bar.
        const auto bars = std::count(section.melody.begin(), section.melody.end(), '|') + 1;
        if (std::size_t(bars) != section.chords.size())
            errors.push_back(where + ": " + std::to_string(bars) + " bars of melody over " +
                             std::to_string(section.chords.size()) + " chords");
    }
    return errors;
}

// Eight bars of four beats at 120 beats per minute with a tail of 2 s give 16 + 2 = 18 s. The
// tempo must not be 0.
double SongSeconds(const Song& song) {
    std::size_t bars = 0;
    for (const SongSection& section : song.sections) bars += section.chords.size();
    return double(bars) * song.beatsPerBar * 60.0 / song.bpm + song.tail;
}

// Does not check the song; CheckSong has to be called separately, before this, for its mistakes to
// be seen.
Score ArrangeSong(const Song& song) {
    Score score;
    Arranger(song, score).Arrange();
    return score;
}

}  // namespace zorvik::synth
