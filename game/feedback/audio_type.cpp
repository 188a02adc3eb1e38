/*
 * Converts sound types to their names and back. The switch is the only spelling table: parsing
 * compares against its output for the entries of kAllAudioTypes, so a new type needs both a case
 * here and a place in that array.
 */
#include "game/feedback/audio_type.h"

namespace zorvik {

const char* AudioTypeName(AudioType type) {
    switch (type) {
        case AudioType::ButtonClick:
            return "ButtonClick";
        case AudioType::PanelOpen:
            return "PanelOpen";
        case AudioType::PanelClose:
            return "PanelClose";
        case AudioType::Success:
            return "Success";
        case AudioType::Fail:
            return "Fail";
        case AudioType::BlockMatch:
            return "BlockMatch";
        case AudioType::CoinPickup:
            return "CoinPickup";
    }
    // Reached by a number cast to the enum that matches no case. Parsing "?" still gives nullopt,
    // since no listed type yields it.
    return "?";
}

std::optional<AudioType> ParseAudioType(std::string_view name) {
    for (AudioType type : kAllAudioTypes)
        if (name == AudioTypeName(type)) return type;
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, AudioType type) {
    return out << AudioTypeName(type);
}

}  // namespace zorvik
