/*
 * Checks length, leading # and hex digits before converting, so a malformed text is reported and
 * `out` stays unchanged. The field must exist, which JsonField::Read ensures.
 */
#include "game/util/json_color.h"

#include <cstdint>
#include <cstdlib>

namespace zorvik {

bool ReadJson(const JsonField& field, Rgba& out) {
    const nlohmann::json* value = field.Value();
    const std::string text = value->is_string() ? value->get<std::string>() : std::string();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
        field.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + field.Describe());
        return false;
    }
    const unsigned long bits = std::strtoul(text.c_str() + 1, nullptr, 16);
    // "#ff800080" splits into colour 0xff8000 and low byte 0x80, an alpha of 128 / 255, about 0.5.
    out = text.size() == 7 ? Rgba::Hex(std::uint32_t(bits))
                           : Rgba::Hex(std::uint32_t(bits >> 8), float(bits & 0xff) / 255.0f);
    return true;
}

}  // namespace zorvik
