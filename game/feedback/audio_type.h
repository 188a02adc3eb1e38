#pragma once
// The sound effects the game asks for by name. The numbers are those of the authored sound table.

#include <optional>
#include <ostream>
#include <string_view>

namespace zorvik {

enum class AudioType {
    ButtonClick = 0,
    PanelOpen = 1,
    PanelClose = 2,
    Success = 3,
    Fail = 4,
    BlockMatch = 5,
    // A coin picked up on the bonus run.
    CoinPickup = 6,
};

inline constexpr AudioType kAllAudioTypes[] = {
    AudioType::ButtonClick, AudioType::PanelOpen,  AudioType::PanelClose, AudioType::Success,
    AudioType::Fail,        AudioType::BlockMatch, AudioType::CoinPickup,
};

const char* AudioTypeName(AudioType type);
// The type named `name` exactly as AudioTypeName spells it.
std::optional<AudioType> ParseAudioType(std::string_view name);
std::ostream& operator<<(std::ostream& out, AudioType type);

}  // namespace zorvik
