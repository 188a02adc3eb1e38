#pragma once
// Changes the designer never got to save, kept for the next session. While the editor holds
// changes not saved, and when it is stopped from outside (a quit signal: the desktop logging
// out, Ctrl+C in its terminal), the stage as edited goes to a file beside the stage,
// "NAME.json.unsaved", and never into the stage's own file. The next time the editor opens that
// stage it offers the changes back.
// The draft may hold a stage the game would not load yet (a spawner facing out of the box, no
// block to tap): it is read as the editor holds stages, not as the game does.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "game/puzzle/grid_level_data.h"

namespace zorvik {

class RecoveryDraft {
public:
    RecoveryDraft() = delete;

    static std::filesystem::path PathFor(const std::filesystem::path& stageFile);
    // Writes `stageText` as the draft of `stageFile`. Empty on success; otherwise why not.
    static std::string Keep(const std::filesystem::path& stageFile, const std::string& stageText);
    // Removes the draft, if there is one.
    static void Forget(const std::filesystem::path& stageFile);

    struct Found {
        std::filesystem::path file;   // the draft's own file
        GridLevelDataPtr stage;       // null when the draft cannot be read
        std::string problem;          // why it cannot be read
        std::time_t keptAt = 0;       // when the draft was written last
        bool fileSavedSince = false;  // the stage's file was written after the draft
    };
    // The draft of `stageFile`, when there is one.
    static std::optional<Found> Look(const std::filesystem::path& stageFile);
};

}  // namespace zorvik
