/*
 * Reads road levels from JSON and builds or removes a preview of a single one. The preview goes
 * through the scene's RuntimeLevelCreator, the same builder that LevelController uses, and
 * tempLevel remembers it so that it can be destroyed later.
 */
#include "game/runtimes/level_data.h"

#include "engine/core/scene.h"
#include "game/runtimes/level_manager.h"
#include "game/runtimes/runtime_level_creator.h"
#include "game/util/json_field.h"

namespace zorvik {

void LevelData::CreateTempLevel() {
    Scene* scene = Scene::Current();
    RuntimeLevelCreator* creator = scene ? scene->FindObjectOfType<RuntimeLevelCreator>() : nullptr;
    if (!creator) return;
    // The old preview goes before tempLevel is overwritten, or nothing here could find it again.
    // Without a creator the method has already returned and the old preview stays.
    DeleteTempLevel();
    tempLevel = &creator->CreateLevel(*this);
}

void LevelData::DeleteTempLevel() {
    if (LevelManager* level = tempLevel.Get()) DestroyImmediate(level->gameObject);
    tempLevel = nullptr;
}

namespace {

bool ReadLevel(const JsonField& field, LevelData& out) {
    if (!field.ExpectObject({"levelID", "stageIDs", "isTutorial"})) return false;
    const bool id = field.Read("levelID", out.levelID);
    const bool stages = field.Read("stageIDs", out.stageIDs);
    const bool tutorial = field.ReadOptional("isTutorial", out.isTutorial);
    return id && stages && tutorial;
}

}  // namespace

std::optional<std::vector<LevelData>> ReadLevelDataList(const nlohmann::json& document,
                                                        const std::string& file,
                                                        ContentErrors& errors) {
    const JsonField root(document, file, errors);
    // The root's other members are not checked here, because the document may hold more than
    // levels, as that of the bonus run does.
    const JsonField list = root.Member("levels");
    if (!list.ExpectArray()) return std::nullopt;
    std::vector<LevelData> levels;
    bool ok = true;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        LevelData level;
        if (ReadLevel(list.Element(i), level)) {
            levels.push_back(level);
        } else {
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    // An empty array gives an empty list, not a failure; a caller that needs at least one level
    // checks for itself, as BonusRunData::Read does.
    return levels;
}

}  // namespace zorvik
