#pragma once
// Builds a road level at run time: the stage pieces listed by a LevelData are cloned end to end,
// each turned about its own up axis so that it carries on the way the previous one ended, and a
// finish piece closes the road.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/spline_computer.h"
#include "engine/core/template.h"
#include "game/runtimes/finish_controller.h"
#include "game/runtimes/level_data.h"
#include "game/runtimes/level_manager.h"
#include "game/runtimes/stage.h"
#include "game/util/serialized_dictionary.h"

namespace zorvik {

class RuntimeLevelCreator : public Component {
public:
    // Stage id to template name, filled from the stage table when the creator is created.
    class StageDictionary : public SerializedDictionary<std::string, std::string> {};

    Template<LevelManager> sampleLevel;
    Template<FinishController> finishPrefab;
    // The stage table's text (the "StagesInfo" resource).
    std::string stagesInfo;
    LevelManager* levelController = nullptr;

    LevelManager& CreateLevel(const LevelData& levelData);
    // Collects the finished level's splines in child order and hands the level back.
    LevelManager& CreateLevel();

    // The template for a stage id: from the table while the game runs, from the text itself
    // before the creator has woken (a designer's preview). Null when the id has none.
    const Template<Stage>* FindPart(const std::string& stageID) const;
    // Clones a piece at the end of the road so far and turns it to carry on from there.
    Stage& InstantiateRoad(const Template<Stage>& stageTemplate, Transform& parent);

    const StageDictionary& StageIdTable() const { return _stageIdTable; }

protected:
    void Awake() override;

private:
    Ref<SplineComputer> _lastSpline;
    StageDictionary _stageIdTable;
    bool _tableBuilt = false;
};

// The signed angle in degrees from `from` to `to` about `axis`, both seen in the plane across it.
float SignedAngleAbout(const Vec3& from, const Vec3& to, const Vec3& axis);

}  // namespace zorvik
