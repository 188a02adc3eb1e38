#pragma once
// Colours in authored files: "#rrggbb", or "#rrggbbaa" with an alpha.

#include "engine/math/math.h"
#include "game/util/json_field.h"

namespace zorvik {

bool ReadJson(const JsonField& field, Rgba& out);

}  // namespace zorvik
