#pragma once
// The named templates of road pieces, as a build's resources would hold them: "Stages/" followed
// by the template's name. The scene registers the game's pieces; tests register their own.

#include <map>
#include <string>

#include "engine/core/template.h"
#include "game/runtimes/stage.h"

namespace zorvik {

class StageResources {
public:
    static constexpr const char* Folder = "Stages/";

    static void Register(const std::string& path, Template<Stage> stageTemplate);
    // Null when nothing is registered under `path`.
    static const Template<Stage>* Load(const std::string& path);
    static void Clear();

private:
    static std::map<std::string, Template<Stage>>& Table();
};

}  // namespace zorvik
