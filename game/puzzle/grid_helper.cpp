/*
 * Translates tile colours and block types to and from their names, and tile colours to the colour
 * they are drawn in. The name tables are indexed by enum value, so one table serves both
 * directions. The drawn colours sit in a single array shared by the whole program, which starts as
 * the standard set and is replaced as a whole by SetTileColors or ResetTileColors. Values outside
 * a table give black or "Unknown", and unknown names give an empty optional.
 */
#include "game/puzzle/grid_helper.h"

#include <array>

namespace zorvik {

namespace {

struct ColorEntry {
    std::string_view name;
    std::uint32_t rgb;
};

// The order must match TileColor, since a colour's value is its index here.
constexpr std::array<ColorEntry, GridHelper::kColorCount> kColors{{
    {"Green", 0x52BE80},
    {"Red", 0xE74C3C},
    {"Blue", 0x5DADE2},
    {"Yellow", 0xF7DC6F},
    {"Purple", 0xA569BD},
    {"Pink", 0xFF69B4},
    {"Orange", 0xE67E22},
    {"Gray", 0x768990},
    {"DarkGray", 0x768990},  // drawn like Gray on purpose
}};

// Indexed by BlockType's value, so the order must match that enum.
constexpr std::array<std::string_view, 3> kTypes{"Playable", "Spawner", "Static"};

std::array<Rgba, GridHelper::kColorCount> DefaultColors() {
    std::array<Rgba, GridHelper::kColorCount> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = Rgba::Hex(kColors[i].rgb);
    return colors;
}

// The local static is filled on the first call, and the returned reference lets the setters write
// to the same array that TileColorToColor reads.
std::array<Rgba, GridHelper::kColorCount>& CurrentColors() {
    static std::array<Rgba, GridHelper::kColorCount> colors = DefaultColors();
    return colors;
}

}  // namespace

Rgba GridHelper::TileColorToColor(TileColor tileColor) {
    const int index = int(tileColor);
    if (index < 0 || index >= kColorCount) return Rgba::Black();
    return CurrentColors()[std::size_t(index)];
}

// Reads the fixed table, so the standard colour stays available while another set is in use.
Rgba GridHelper::DefaultTileColor(TileColor tileColor) {
    const int index = int(tileColor);
    if (index < 0 || index >= kColorCount) return Rgba::Black();
    return Rgba::Hex(kColors[std::size_t(index)].rgb);
}

void GridHelper::SetTileColors(const std::array<Rgba, kColorCount>& colors) {
    CurrentColors() = colors;
}

void GridHelper::ResetTileColors() {
    CurrentColors() = DefaultColors();
}

std::string_view GridHelper::TileColorName(TileColor tileColor) {
    const int index = int(tileColor);
    if (index < 0 || index >= kColorCount) return "Unknown";
    return kColors[std::size_t(index)].name;
}

// The match is exact, including case: "green" finds nothing.
std::optional<TileColor> GridHelper::ParseTileColor(std::string_view name) {
    for (std::size_t i = 0; i < kColors.size(); ++i)
        if (kColors[i].name == name) return TileColor(int(i));
    return std::nullopt;
}

std::string_view GridHelper::BlockTypeName(BlockType type) {
    const int index = int(type);
    if (index < 0 || index >= int(kTypes.size())) return "Unknown";
    return kTypes[std::size_t(index)];
}

std::optional<BlockType> GridHelper::ParseBlockType(std::string_view name) {
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (kTypes[i] == name) return BlockType(int(i));
    return std::nullopt;
}

}  // namespace zorvik
