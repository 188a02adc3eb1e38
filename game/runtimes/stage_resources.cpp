/*
 * Keeps road piece templates in one shared map, keyed by full path.
 */
#include "game/runtimes/stage_resources.h"

namespace zorvik {

std::map<std::string, Template<Stage>>& StageResources::Table() {
    // Built on first use, so registration can happen during static initialisation.
    static std::map<std::string, Template<Stage>> table;
    return table;
}

void StageResources::Register(const std::string& path, Template<Stage> stageTemplate) {
    Table()[path] = std::move(stageTemplate);
}

const Template<Stage>* StageResources::Load(const std::string& path) {
    auto it = Table().find(path);
    // An empty template counts as unregistered.
    return it == Table().end() || !it->second ? nullptr : &it->second;
}

void StageResources::Clear() {
    Table().clear();
}

}  // namespace zorvik
