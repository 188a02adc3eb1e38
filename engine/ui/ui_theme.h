#pragma once
// The colours and sprite names of the game's default widget look: bright, chunky and friendly,
// with a deep ink colour for outlines and text on light surfaces.

#include "engine/math/math.h"

namespace zorvik::ui::theme {

inline constexpr Rgba kInk = Rgba::Hex(0x3a3552);
inline constexpr Rgba kInkSoft = Rgba::Hex(0x6b6685);
inline constexpr Rgba kCream = Rgba::Hex(0xfff7ea);
inline constexpr Rgba kWhite = Rgba::White();
inline constexpr Rgba kGreen = Rgba::Hex(0x5ccf52);
inline constexpr Rgba kBlue = Rgba::Hex(0x3fa9f5);
inline constexpr Rgba kOrange = Rgba::Hex(0xffa931);
inline constexpr Rgba kRed = Rgba::Hex(0xff5c6c);
inline constexpr Rgba kPurple = Rgba::Hex(0x9a6bff);
inline constexpr Rgba kYellow = Rgba::Hex(0xffd23f);
inline constexpr Rgba kSky = Rgba::Hex(0x7fd0ff);
inline constexpr Rgba kTrack = Rgba::Hex(0x3a3552, 0.25f);

// Nine-sliced backgrounds in the atlas.
inline constexpr const char* kButtonGreen = "button_green";
inline constexpr const char* kButtonBlue = "button_blue";
inline constexpr const char* kButtonOrange = "button_orange";
inline constexpr const char* kButtonRed = "button_red";
inline constexpr const char* kButtonGrey = "button_grey";
inline constexpr const char* kPanel = "panel";

}  // namespace zorvik::ui::theme
