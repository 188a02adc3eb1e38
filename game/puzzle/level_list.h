#pragma once
// The game's levels as authored in content/: levels.json names each level's stages in play order,
// and every stage is content/levels/<name>.json. A level with a broken stage is left out with an
// error naming the file and the field; the other levels still load, each under its own number.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/puzzle/grid_level_controller.h"
#include "game/util/content_errors.h"

namespace zorvik {

class LevelList {
public:
    LevelList() = delete;

    struct Result {
        std::vector<GridLevelController::LevelData> levels;
        // The stage names of each loaded level, parallel to `levels`.
        std::vector<std::vector<std::string>> stageNames;
        // Where each loaded level stands in levels.json (0-based).
        std::vector<int> listIndex;
        // How many levels levels.json lists, loaded or not.
        int listedCount = 0;
        // Every stage levels.json names, whether it could be read or not.
        std::vector<std::string> namedStages;
        ContentErrors problems;

        // Every listed level at its place in levels.json, the ones left out without stages, so
        // that a broken level never moves the layouts of the levels after it.
        std::vector<GridLevelController::LevelData> Numbered() const;
    };

    // Reads `contentDir`/levels.json and every stage it names. Messages are also logged.
    static Result Load(const std::filesystem::path& contentDir, bool log = true);
    // The same for the text of a levels.json, named `file` in messages; its stages are read from
    // `contentDir`/levels.
    static Result Parse(std::string_view text, const std::filesystem::path& contentDir,
                        const std::string& file);
    // A stage name is lower-case letters, digits, '_' and '-' only, so it can never leave the
    // folder.
    static bool IsValidStageName(const std::string& name);
    static std::filesystem::path StagePath(const std::filesystem::path& contentDir,
                                           const std::string& name);

private:
    static Result Read(const nlohmann::json& document, const std::filesystem::path& contentDir,
                       const std::string& file);
};

}  // namespace zorvik
