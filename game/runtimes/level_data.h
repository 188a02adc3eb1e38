#pragma once
// One road level as a designer lists it: its id, the stage entries of its road and whether it is
// a tutorial (kept out of the random pool). A preview of it can be built in the scene and thrown
// away again.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include "engine/core/ref.h"

#include "game/util/content_errors.h"

namespace zorvik {

class LevelManager;

struct LevelData {
    int levelID = 0;
    // Comma-separated stage entries: a stage id, optionally followed by "_" and a number.
    std::string stageIDs;
    Ref<LevelManager> tempLevel;
    bool isTutorial = false;

    // Builds the level with the scene's RuntimeLevelCreator and keeps it as the preview.
    void CreateTempLevel();
    // Destroys the preview at once.
    void DeleteTempLevel();
};

// The road levels authored in a file: {"levels": [{"levelID", "stageIDs", "isTutorial"}...]}.
std::optional<std::vector<LevelData>> ReadLevelDataList(const nlohmann::json& document,
                                                        const std::string& file,
                                                        ContentErrors& errors);

}  // namespace zorvik
