#pragma once
// The names designers write for the members of an enum in authored files. An enum takes part by
// specialising EnumNames with a static `entries` array of {name, value}.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace zorvik {

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The member's name, or its number as text for a value without one.
template <NamedEnum E>
std::string NameOf(E value) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// "Gold, Gem or LeaderboardPoint", for messages.
template <NamedEnum E>
std::string EnumChoices() {
    std::string text;
    const auto& entries = EnumNames<E>::entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += i + 1 == entries.size() ? " or " : ", ";
        text += entries[i].name;
    }
    return text;
}

}  // namespace zorvik
