#pragma once
// Reading and writing stage layouts as JSON. Reading checks everything a grid relies on and
// refuses the file with one clear error (file, field path, what is wrong) rather than guessing;
// blocks that overlap an earlier one are dropped with a warning, as the grid itself would drop
// them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/grid_level_data.h"
#include "game/util/content_errors.h"

namespace zorvik {

class StageFile {
public:
    StageFile() = delete;

    struct Result {
        std::shared_ptr<GridLevelData> data;  // null when the file is refused
        ContentErrors problems;               // at most one error: the first problem found
        bool Ok() const { return data != nullptr; }
    };

    // The largest box a stage may have along each axis.
    static constexpr int kMaxSide = 16;

    static Result Load(const std::filesystem::path& file);
    // `fileName` names the source in messages and becomes the layout's name (without extension).
    static Result Parse(std::string_view text, const std::string& fileName);
    // The layout as a stage file: one block per line, fields at their defaults left out.
    static std::string Write(const GridLevelData& data);
};

}  // namespace zorvik
