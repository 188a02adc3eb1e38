#pragma once
// The authored sound table: for each sound effect, which clip plays, at what volume and pitch, and
// how soon the same sound may play again. Types without an entry are silent.
//
// It lives in content/audio/sounds.json:
//
//     { "audioInfos": [
//         { "audioType": "BlockMatch", "audioClip": "block_match",
//           "volume": 0.9, "pitch": 1.0, "window": 0.1 } ] }
//
// `volume` (0..1, default 1), `pitch` (above 0, default 1) and `window` (seconds, default 0: no
// limit) may be left out; `audioType` and `audioClip` may not.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/feedback/audio_type.h"

namespace zorvik {

class AudioInfoData {
public:
    struct AudioClipInfo {
        AudioClipPtr audioClip;
        float volume = 1;
        float pitch = 1;
        // Minimum seconds between two plays of the type; 0 or less means no limit.
        float window = 0;
    };
    using AudioDictionary = std::map<AudioType, AudioClipInfo>;

    AudioDictionary audioInfos;

    // Finds a clip by the name the table gives it; null when there is none.
    using ClipFinder = std::function<AudioClipPtr(const std::string& name)>;

    // Reads the table from JSON text. On any problem nothing is returned and `errors` gets one line
    // per problem: the file, the field path and what is wrong.
    static std::optional<AudioInfoData> Parse(const std::string& text, const std::string& file,
                                              const ClipFinder& findClip,
                                              std::vector<std::string>& errors);
    static std::optional<AudioInfoData> Load(const std::string& path, const ClipFinder& findClip,
                                             std::vector<std::string>& errors);

    const AudioClipInfo* Find(AudioType type) const;
};

}  // namespace zorvik
