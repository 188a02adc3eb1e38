/*
 * Turns a comma-separated list of stage ids into a road under a fresh level object. Awake parses
 * the stage text into an id-to-name table, FindPart resolves an id to a template, and
 * InstantiateRoad joins each piece to the one before. `_lastSpline` carries the road's end between
 * those calls, so pieces must be made in road order.
 */
#include "game/runtimes/runtime_level_creator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/runtimes/game_info.h"
#include "game/runtimes/stage_resources.h"
#include "game/util/text_split.h"

namespace zorvik {

namespace {

constexpr Vec3 kUp{0, 1, 0};

// Multiplying on the right turns the piece in its own axes, so a tilted piece keeps its up
// direction.
void TurnAboutOwnUp(Transform& piece, float degrees) {
    piece.SetRotation(piece.Rotation() * AngleAxis(degrees, kUp));
}

}  // namespace

float SignedAngleAbout(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const Vec3 n = glm::normalize(axis);
    // Removing the part along the axis leaves only the heading. About up, from (0,0,1) to (1,0,0)
    // the cross product is (0,1,0) and the dot product 0, so the result is +90.
    const Vec3 a = from - n * glm::dot(from, n);
    const Vec3 b = to - n * glm::dot(to, n);
    // A direction parallel to the axis has no heading, which counts as no turn.
    if (glm::length(a) < 1e-6f || glm::length(b) < 1e-6f) return 0.0f;
    const float angle = std::atan2(glm::dot(n, glm::cross(a, b)), glm::dot(a, b));
    return glm::degrees(angle);
}

void RuntimeLevelCreator::Awake() {
    _stageIdTable.Clear();
    ContentErrors errors;
    std::optional<GameInfo> info = GameInfo::Parse(stagesInfo, errors);
    errors.Log();
    // Set even when parsing fails: FindPart then reports ids as missing from the empty table
    // instead of parsing again.
    _tableBuilt = true;
    if (!info) return;
    for (const GameInfo::StageInfo& stage : info->stageInfos) {
        // The first entry with an id wins, as in FindPart's search of the text.
        if (_stageIdTable.ContainsKey(stage.id)) {
            Log::Error("Duplicated stage id: ", stage.id);
            continue;
        }
        _stageIdTable.Set(stage.id, stage.name);
    }
}

const Template<Stage>* RuntimeLevelCreator::FindPart(const std::string& stageID) const {
    std::string name;
    if (_tableBuilt) {
        const std::string* found = _stageIdTable.Find(stageID);
        if (!found) {
            Log::Error("No stage with the id \"", stageID, "\" in the stage table");
            return nullptr;
        }
        name = *found;
    } else {
        ContentErrors errors;
        if (std::optional<GameInfo> info = GameInfo::Parse(stagesInfo, errors)) {
            for (const GameInfo::StageInfo& stage : info->stageInfos)
                if (stage.id == stageID) {
                    name = stage.name;
                    break;
                }
        }
    }
    const Template<Stage>* part = StageResources::Load(StageResources::Folder + name);
    if (!part) Log::Error("No stage template \"", StageResources::Folder, name, "\"");
    return part;
}

Stage& RuntimeLevelCreator::InstantiateRoad(const Template<Stage>& stageTemplate,
                                            Transform& parent) {
    SplineComputer* previous = _lastSpline.Get();
    Stage& piece = stageTemplate.Instantiate(parent.gameObject.scene, nullptr);
    // The piece's origin lands on the previous end; the later turn pivots on that origin, so the
    // joint stays closed.
    piece.transform.SetPosition(previous ? previous->LastPoint() : Vec3{0, 0, 0});
    piece.transform.SetParent(&parent, true);
    SplineComputer* spline = piece.GetComponent<SplineComputer>();
    if (previous && spline) {
        const Vec3 endDirection = previous->Evaluate(1.0).forward;
        const Vec3 startDirection = spline->Evaluate(0.0).forward;
        TurnAboutOwnUp(piece.transform, SignedAngleAbout(startDirection, endDirection, kUp));
        spline->RebuildImmediate();
    }
    // Without a spline this becomes null, and the next piece starts at the world origin, unturned.
    _lastSpline = spline;
    return piece;
}

LevelManager& RuntimeLevelCreator::CreateLevel(const LevelData& levelData) {
    _lastSpline = nullptr;
    const std::vector<std::string> entries = SplitAt(Trim(levelData.stageIDs), ',');
    LevelManager& level = sampleLevel.Instantiate(gameObject.scene, nullptr);
    level.gameObject.name = "Level " + std::to_string(levelData.levelID);
    levelController = &level;
    for (const std::string& entry : entries) {
        // Only the text before the first underscore is the id: "12_3" looks up "12". An id with no
        // template is skipped, and the road carries on from the piece before.
        const std::string stageID = SplitAt(Trim(entry), '_').front();
        if (const Template<Stage>* part = FindPart(stageID))
            InstantiateRoad(*part, level.transform);
    }
    // The road's end is read before the finish piece joins the level's children.
    const int children = level.transform.ChildCount();
    SplineComputer* last =
        children > 0
            ? level.transform.GetChild(children - 1)->gameObject.GetComponent<SplineComputer>()
            : nullptr;
    const Vec3 end = last ? last->LastPoint() : Vec3{0, 0, 0};
    const Vec3 endDirection = last ? last->Evaluate(1.0).forward : Vec3{0, 0, 1};
    if (finishPrefab) {
        FinishController& finish = finishPrefab.Instantiate(gameObject.scene, &level.transform);
        level.finishController = &finish;
        finish.transform.SetPosition(end);
        TurnAboutOwnUp(finish.transform,
                       SignedAngleAbout(finish.transform.Forward(), endDirection, kUp));
        if (SplineComputer* spline = finish.GetComponent<SplineComputer>())
            spline->RebuildImmediate();
    }
    level.transform.SetParent(&transform, true);
    return CreateLevel();
}

// Needs `levelController` set beforehand. Clearing the list first lets it run again without
// doubling entries; only direct children are searched.
LevelManager& RuntimeLevelCreator::CreateLevel() {
    LevelManager& level = *levelController;
    level.splineList.clear();
    for (Transform* child : level.transform.Children())
        if (SplineComputer* spline = child->gameObject.GetComponent<SplineComputer>())
            level.splineList.emplace_back(spline);
    level.transform.SetParent(&transform, true);
    return level;
}

}  // namespace zorvik
