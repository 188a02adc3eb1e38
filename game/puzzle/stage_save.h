#pragma once
// Saving a stage layout as the game will read it: the text is written by the stage writer, read
// back by the same reader the game uses, and only a layout that reader takes whole reaches the
// disk, atomically. Tools that make or change stages (the editor, generators) save through here.

#include <filesystem>
#include <string>

#include "game/puzzle/grid_level_data.h"

namespace zorvik {

class StageSave {
public:
    StageSave() = delete;

    // What the stage reader says against the layout, as "field: what is wrong" (the first
    // problem, or an overlap it would drop); empty when the game would load it as it stands.
    static std::string Problem(const GridLevelData& data);
    // Checks, then writes the layout to `file`. Empty on success; otherwise why nothing was
    // written.
    static std::string Save(const GridLevelData& data, const std::filesystem::path& file);
};

}  // namespace zorvik
