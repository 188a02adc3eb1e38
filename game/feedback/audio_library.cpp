/*
 * Builds a map from clip names to clips out of the effects, the songs and two ambience loops, and
 * answers lookups from it. Songs become streamed clips that carry their own description and
 * arrange it on demand. Separately, UseCache points the clip class at a folder below the data
 * directory, after clearing unfinished files there.
 */
#include "game/feedback/audio_library.h"

#include <cmath>

#include "engine/audio/sound_cache.h"
#include "engine/audio/synth/score.h"
#include "sound_recipe.h"

namespace zorvik {

namespace {

AudioClipPtr MakeSongClip(const synth::Song& song) {
    // Rounded up so that a fractional last frame is not cut off. The clip and its renderer get the
    // same count and so agree on the length.
    const auto frames = std::int64_t(std::ceil(synth::SongSeconds(song) * AudioClip::kSampleRate));
    // The score is arranged when the clip is first synthesised, not when the library is made.
    return AudioClip::Streamed(song.name, 2, frames, [song, frames] {
        return std::make_unique<synth::ScoreRenderer>(synth::ArrangeSong(song), song.mix, 2,
                                                      frames);
    });
}

}  // namespace

AudioLibrary::AudioLibrary() {
    // A later clip with the same name replaces an earlier one, so names must be unique across
    // effects, songs and loops.
    for (auto& [name, clip] : MakeEffectClips()) _clips[name] = clip;
    for (const synth::Song& song : Songs()) _clips[song.name] = MakeSongClip(song);
    _clips[audio_clips::kSea] = MakeSeaLoop();
    _clips[audio_clips::kWind] = MakeWindLoop();
}

void AudioLibrary::UseCache(const std::string& dataDir) {
    // The game holds the data folder: nothing else is writing there.
    if (!dataDir.empty()) sound_cache::RemoveUnfinished(CacheDirectory(dataDir));
    AudioClip::SetCache(dataDir.empty() ? std::string() : CacheDirectory(dataDir),
                        ZORVIK_SOUND_RECIPE);
}

std::string AudioLibrary::CacheDirectory(const std::string& dataDir) {
    return dataDir + "/sound-cache";
}

AudioLibrary& AudioLibrary::Shared() {
    // Built on the first call and kept until the program ends, so references to it stay usable.
    static AudioLibrary library;
    return library;
}

const std::vector<synth::Song>& AudioLibrary::Songs() {
    static const std::vector<synth::Song> songs = MakeSongs();
    return songs;
}

AudioClipPtr AudioLibrary::Find(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    // Names come out in the map's alphabetical order, not in the order the clips were added.
    for (const auto& [name, clip] : _clips) names.push_back(name);
    return names;
}

}  // namespace zorvik
