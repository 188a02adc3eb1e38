#pragma once
// Reading and writing stage layouts as JSON. Reading checks everything a grid relies on and
// refuses the file with one clear error (file, field path, what is wrong) rather than guessing;
// blocks that overlap an earlier one are dropped with a warning, as the grid itself would drop
// them. A stage file:
//
//   {
//     "shipType": "Small",                      "Small" or "Big" (default)
//     "showTapTutorial": true,                  the hand points at the first block; default false
//     "showTutorialText": true,                 default false
//     "tutorialText": "Tap a block",            default ""
//     "resolution": [4, 2, 4],                  cells across, layers up, cells deep (1 to 16)
//     "gridBlocks": [                           in list order
//       {"type": "Playable", "tileColor": "Red", "tiles": [[0, 0, 0], [1, 0, 0]]},
//       {"type": "Playable", "tileColor": "Blue", "tiles": [[0, 0, 1], [1, 0, 1]],
//        "isBoxed": true},
//       {"type": "Playable", "tileColor": "Pink", "tiles": [[2, 0, 0], [3, 0, 0]],
//        "isConnected": true, "connectedBlockPos": [2, 0, 1]},
//       {"type": "Playable", "tileColor": "Pink", "tiles": [[2, 0, 1], [3, 0, 1]],
//        "isConnected": true, "isConnector": true, "connectedBlockPos": [2, 0, 0]},
//       {"type": "Spawner", "tiles": [[1, 0, 3], [0, 0, 3]], "spawnList": ["Red", "Blue"]},
//       {"type": "Static", "tileColor": "Gray", "tiles": [[3, 0, 3]]}
//     ]
//   }
//
// Playable and Spawner blocks have two neighbouring tiles, Static blocks one. A pair names each
// other's first tile and exactly one of them is the connector. A spawner's "spawnPos1" and
// "spawnPos2" may be left out: its blocks then appear one cell to its side, by the grid's rule.
// "isSpawned" is read too, for completeness; authored blocks leave it out. A stage made by
// `zorvik-levels generate` also carries "generator", the targets it was made from (StageTargets);
// the game ignores it, and writing the stage keeps it.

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
    // How much the reader asks of a stage. `Whole`: everything the game relies on. `LayoutOnly`:
    // the layout as the editor may hold it while it is being made, whose spawners may put their
    // blocks out of the box or onto other blocks and which may have no block to tap yet.
    enum class Check { Whole, LayoutOnly };

    // `fileName` names the source in messages and becomes the layout's name (without extension).
    static Result Parse(std::string_view text, const std::string& fileName,
                        Check check = Check::Whole);
    // The layout as a stage file: one block per line, fields at their defaults left out.
    static std::string Write(const GridLevelData& data);
};

}  // namespace zorvik
