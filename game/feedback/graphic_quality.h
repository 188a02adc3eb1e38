#pragma once
// The graphics quality the player picks; the dropdown's option index is the value.

namespace zorvik {

enum class GraphicQuality { Low = 0, Mid = 1, High = 2 };

}  // namespace zorvik
