#pragma once
// How the editor's messages name a block: by its kind or colour and its first cell, as the
// panel shows cells ("the Red block at (1, 0, 0)", "the spawner at (0, 0, 2)").

#include <string>

#include "game/puzzle/grid_controller.h"

namespace zorvik {

std::string BlockName(const GridBlock& block);
// A cell as the panel writes it: "(1, 0, 2)".
std::string CellName(Int3 cell);

}  // namespace zorvik
