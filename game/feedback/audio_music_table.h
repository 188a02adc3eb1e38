#pragma once
// The authored music table: which track starts every menu visit, the follow-up tracks in their
// rotating order, and the gameplay ambience loops. It lives in content/audio/music.json:
//
//     { "mainBGMClip": "music_harbor_morning",
//       "BGMClips": ["music_sunny_deck", "music_tide_pool"],
//       "ambianceClips": ["ambience_sea"] }
//
// Both lists must hold at least one clip.

#include <optional>
#include <string>
#include <vector>

#include "game/feedback/audio_info_data.h"

namespace zorvik {

struct MusicTable {
    AudioClipPtr mainBGMClip;
    std::vector<AudioClipPtr> BGMClips;
    std::vector<AudioClipPtr> ambianceClips;

    // On any problem nothing is returned and `errors` gets one line per problem.
    static std::optional<MusicTable> Parse(const std::string& text, const std::string& file,
                                           const AudioInfoData::ClipFinder& findClip,
                                           std::vector<std::string>& errors);
    static std::optional<MusicTable> Load(const std::string& path,
                                          const AudioInfoData::ClipFinder& findClip,
                                          std::vector<std::string>& errors);
};

}  // namespace zorvik
