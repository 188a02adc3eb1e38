#pragma once
// Checks shared by the retention features' authored tables.

#include <string>

#include "game/util/json_field.h"

namespace zorvik::retention {

// Reads a required number and insists it is above 0 (or at least 0 with `allowZero`).
bool ReadPositive(const JsonField& parent, const char* name, int& out, bool allowZero = false);
bool ReadPositive(const JsonField& parent, const char* name, float& out, bool allowZero = false);

}  // namespace zorvik::retention
