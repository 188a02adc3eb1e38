// The game's music: a main theme for the menu and three follow-up tracks, written as songs for the
// arranger. Each runs intro, theme, bridge, theme again and a short ending: 32 bars, a little over
// a minute, in a bright major key.

#include "engine/audio/synth/song.h"
#include "game/feedback/audio_library.h"

namespace zorvik {

namespace {

using namespace synth;

// The form every track shares; only the melodies and chords differ.
std::vector<SongSection> Form(std::vector<int> themeChords, std::string theme,
                              std::vector<int> bridgeChords, std::string bridge,
                              std::vector<int> reprise, std::string themeEnding) {
    // The intro reuses the theme's first four chords, so {1, 5, 6, 4, 1, 5, 4, 5} gives {1, 5, 6,
    // 4}. A theme with fewer than four chords would read past the end of the vector.
    const std::vector<int> intro(themeChords.begin(), themeChords.begin() + 4);
    // The reprise keeps the theme's first seven bars and closes on the tonic.
    const std::string again = theme.substr(0, theme.rfind('|')) + "| " + themeEnding;
    // The sections take 4, 8, 8, 8 and 4 bars, one chord to a bar, which makes 32. The intro and
    // the ending have no melody. Cutting at the last bar mark assumes that the theme text does not
    // end with one: in HarborMorning "3:.5 2:.5 1:.5 7,:.5 2:2" is dropped and "3:.5 2:.5 1:.5
    // 2:.5 1:2" takes its place.
    return {
        {intro, "", 0.5f, false, false, false},
        {themeChords, theme, 1.0f, false, false, false},
        {bridgeChords, bridge, 1.0f, true, false, false},
        {reprise, again, 1.0f, true, true, false},
        {{4, 5, 1, 1}, "", 1.0f, false, true, true},
    };
}

// `bpm` must be the song's own tempo, or the echoes drift against the beat. Each song therefore
// sets its bpm before calling this.
ScoreMix MusicMix(float bpm, float gain) {
    ScoreMix mix;
    mix.room = 0.72f;
    mix.damping = 0.45f;
    mix.reverbLevel = 0.35f;
    // 60 / bpm is the length of one beat in seconds; at 96 bpm that is 0.625, giving an echo of
    // about 0.47 seconds.
    mix.echoSeconds = 0.75 * 60.0 / bpm;  // a dotted eighth
    mix.echoFeedback = 0.28f;
    mix.echoLevel = 0.8f;
    mix.gain = gain;
    mix.fadeIn = 0.01;
    mix.fadeOut = 1.5;
    return mix;
}

Song HarborMorning() {
    Song song;
    // The library files the clip under this name and the music table looks it up by it, so
    // renaming a song means changing the authored table too.
    song.name = "music_harbor_morning";
    song.bpm = 104;
    // Counted in semitones with 60 as a C: 74 is fourteen above it, an octave and a whole tone,
    // hence D. The other songs' roots follow the same numbering.
    song.keyRoot = 74;  // D major
    song.arp = ArpPattern::Up;
    song.seed = 11;
    // The lengths after the colons add up to four beats in each bar; the first has four halves and
    // two ones. The reprise chords match the theme's except for the last, where 5 becomes 1 to
    // suit the new closing bar.
    song.sections = Form(
        {1, 5, 6, 4, 1, 5, 4, 5},
        "1:.5 3:.5 5:.5 3:.5 6:1 5:1 | 4:.5 3:.5 2:.5 3:.5 5:2 | 1:.5 3:.5 5:.5 3:.5 6:1 1':1 |"
        " 7:.5 6:.5 5:.5 4:.5 5:2 | 1:.5 3:.5 5:.5 3:.5 6:1 5:1 | 2:.5 3:.5 4:.5 5:.5 7:1 5:1 |"
        " 6:1 5:.5 4:.5 3:1 2:1 | 3:.5 2:.5 1:.5 7,:.5 2:2",
        {4, 5, 3, 6, 4, 5, 1, 1},
        "1':1.5 7:.5 6:1 5:1 | 5:1.5 4:.5 3:1 2:1 | 3:1.5 5:.5 7:1 5:1 | 6:3 r:1 |"
        " 1':1.5 7:.5 6:1 1':1 | 2':1.5 1':.5 7:1 5:1 | 3':1 2':.5 1':.5 5:1 3:1 | 1:3 r:1",
        {1, 5, 6, 4, 1, 5, 4, 1}, "3:.5 2:.5 1:.5 2:.5 1:2");
    // Fields that are not assigned keep Song's defaults; this track leaves the whole lead voice as
    // it is.
    song.pluck.brightness = 0.45f;
    song.pad.cutoff = 1500;
    song.mix = MusicMix(song.bpm, 0.35f);
    return song;
}

Song SunnyDeck() {
    Song song;
    song.name = "music_sunny_deck";
    song.bpm = 96;
    song.keyRoot = 65;  // F major
    song.arp = ArpPattern::Broken;
    song.seed = 23;
    song.sections = Form(
        {1, 6, 4, 5, 1, 6, 2, 5},
        "5:1 3:1 1:.5 2:.5 3:1 | 1':1.5 6:.5 5:1 3:1 | 4:1 6:1 1':.5 6:.5 4:1 |"
        " 5:2 r:.5 5:.5 6:.5 7:.5 | 1':1 7:.5 6:.5 5:1 3:1 | 6:1 5:.5 3:.5 1:1 3:1 |"
        " 2:1 4:1 6:1 5:.5 4:.5 | 3:1 2:1 7,:1 5,:1",
        {4, 5, 3, 6, 2, 4, 5, 5},
        "6:.5 1':.5 2':1 1':1 6:1 | 7:.5 1':.5 2':1 1':1 5:1 | 3':1.5 2':.5 1':1 7:1 | 6:3 r:1 |"
        " 2':1 1':.5 6:.5 4:1 6:1 | 1':1.5 6:.5 4:1 1:1 | 2:1 3:1 5:1 7:1 | 5:2 r:2",
        {1, 6, 4, 5, 1, 6, 2, 1}, "3:1 2:1 1:2");
    // A vibraphone: purer partials, a longer ring and a slow tremolo.
    song.lead.ratios = {1.0f, 4.0f, 10.0f, 0.0f};
    // Ratios, levels and decays are matched by position: the partial at ratio 4 has level 0.22 and
    // decay 0.3. Change the three arrays together. The fourth position is zero in each of them.
    song.lead.levels = {1.0f, 0.22f, 0.05f, 0.0f};
    song.lead.decays = {1.3f, 0.3f, 0.05f, 0.0f};
    song.lead.tremoloHz = 5.2f;
    song.lead.tremoloDepth = 0.22f;
    song.lead.releaseAfterGate = 0.35f;
    song.lead.knock = 0.06f;
    song.leadLevel = 0.5f;
    song.pluck.brightness = 0.55f;
    song.pad.cutoff = 1700;
    song.mix = MusicMix(song.bpm, 0.33f);
    return song;
}

Song TidePool() {
    Song song;
    song.name = "music_tide_pool";
    song.bpm = 112;
    song.keyRoot = 67;  // G major
    song.arp = ArpPattern::UpDown;
    song.seed = 37;
    song.sections = Form(
        {1, 4, 6, 5, 1, 4, 5, 5},
        "5:.5 3:.5 5:.5 1':1 7:.5 6:.5 5:.5 | 6:.5 4:.5 6:.5 1':1 6:.5 5:1 |"
        " 3:.5 5:.5 6:.5 5:.5 3:1 2:1 | 2:1.5 3:.5 2:1 r:1 | 5:.5 3:.5 5:.5 1':1 7:.5 6:.5 5:.5 |"
        " 6:.5 4:.5 6:.5 1':1 2':.5 1':1 | 7:.5 6:.5 5:.5 6:.5 7:1 2':1 | 1':1 7:.5 6:.5 5:2",
        {6, 4, 1, 5, 6, 4, 5, 5},
        "3':1.5 2':.5 1':1 7:1 | 6:1.5 5:.5 3:1 5:1 | 5:1 1':1 3':1 2':.5 1':.5 | 2':3 r:1 |"
        " 3':1.5 2':.5 1':1 7:1 | 6:1.5 1':.5 3':1 1':1 | 2':1 1':.5 7:.5 6:1 7:1 | 2':2 r:2",
        {1, 4, 6, 5, 1, 4, 5, 1}, "5:1 3:1 1:2");
    // Only the levels change here. The ratios and decays stay at their defaults, so these values
    // have to suit that default set of partials.
    song.lead.levels = {1.0f, 0.34f, 0.09f, 0.0f};
    song.lead.knock = 0.15f;
    song.leadLevel = 0.52f;
    song.drumLevel = 0.65f;
    song.pluck.brightness = 0.5f;
    song.pluck.sustain = 0.9f;
    // The gain is set separately for each song, from 0.32 here to 0.36 in Lanterns.
    song.mix = MusicMix(song.bpm, 0.32f);
    return song;
}

Song Lanterns() {
    Song song;
    song.name = "music_lanterns";
    song.bpm = 92;
    song.keyRoot = 69;  // A major
    song.arp = ArpPattern::Offbeat;
    song.seed = 53;
    // Here the reprise changes the last two chords, from 2, 5 to 5, 1. Its seventh bar thus plays
    // the theme's melody over a different chord, so an edit to that bar has to fit both.
    song.sections =
        Form({1, 3, 4, 5, 1, 3, 2, 5},
             "3:1.5 2:.5 1:1 5,:1 | 3:1 5:1 7:1.5 5:.5 | 6:1.5 5:.5 4:1 1:1 | 2:3 r:1 |"
             " 3:1.5 2:.5 1:1 5:1 | 7:1 5:.5 7:.5 3':2 | 2':1 1':.5 6:.5 4:1 6:1 | 5:3 r:1",
             {4, 5, 3, 6, 4, 5, 1, 1},
             "6:1 1':1 2':1 1':1 | 7:1 2':1 3':1.5 2':.5 | 3':2 2':1 1':1 | 1':3 r:1 |"
             " 6:1 1':1 4':1.5 3':.5 | 2':1 3':.5 2':.5 7:2 | 1':1.5 7:.5 6:1 5:1 | 3:3 r:1",
             {1, 3, 4, 5, 1, 3, 5, 1}, "1:3 r:1");
    // A celesta-like bell bar with a long, soft ring over a warmer pad.
    song.lead.ratios = {1.0f, 3.0f, 6.1f, 0.0f};
    // The higher partials are quieter and die away sooner than the first: 0.9, then 0.25, then
    // 0.06.
    song.lead.levels = {1.0f, 0.16f, 0.05f, 0.0f};
    song.lead.decays = {0.9f, 0.25f, 0.06f, 0.0f};
    song.lead.knock = 0.05f;
    song.lead.releaseAfterGate = 0.4f;
    song.padLevel = 0.22f;
    song.pad.cutoff = 1250;
    song.drumLevel = 0.45f;
    song.arpLevel = 1.4f;
    song.mix = MusicMix(song.bpm, 0.36f);
    return song;
}

}  // namespace

// AudioLibrary::Songs exposes this order unchanged, so add new songs with that in mind. Each one
// needs a name of its own, because the library's map keeps one clip per name.
std::vector<Song> MakeSongs() {
    return {HarborMorning(), SunnyDeck(), TidePool(), Lanterns()};
}

}  // namespace zorvik
