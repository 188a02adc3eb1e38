#pragma once
// Every clip the game plays, each made by the synthesiser from code when it is first played: the
// sound effects, the music tracks and the ambience loops. The sound table and the music table name
// clips by the names listed here.
//
// Making the library costs nothing: it holds descriptions until a clip is asked for.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/song.h"

namespace zorvik {

class AudioLibrary {
public:
    AudioLibrary();

    // The library of the running game.
    static AudioLibrary& Shared();
    // Keeps every clip once synthesised in `dataDir`'s sound cache, keyed by the recipe the build
    // digests from the synthesiser's and this library's sources.
    static void UseCache(const std::string& dataDir);
    static std::string CacheDirectory(const std::string& dataDir);

    // The clip called `name`, or null.
    AudioClipPtr Find(const std::string& name) const;
    std::vector<std::string> Names() const;

    // The songs behind the music clips, in the order of their names below.
    static const std::vector<synth::Song>& Songs();

private:
    std::map<std::string, AudioClipPtr> _clips;
};

namespace audio_clips {
// Sound effects.
inline constexpr const char* kButtonClick = "button_click";
inline constexpr const char* kBlockMatch = "block_match";
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kFail = "fail";
inline constexpr const char* kPanelOpen = "panel_open";
inline constexpr const char* kPanelClose = "panel_close";
inline constexpr const char* kCoinPickup = "coin_pickup";
// Ambience loops.
inline constexpr const char* kSea = "ambience_sea";
inline constexpr const char* kWind = "ambience_wind";
}  // namespace audio_clips

// The pieces the library is made of (one file each).
std::vector<std::pair<std::string, AudioClipPtr>> MakeEffectClips();
std::vector<synth::Song> MakeSongs();
AudioClipPtr MakeSeaLoop();
AudioClipPtr MakeWindLoop();

}  // namespace zorvik
