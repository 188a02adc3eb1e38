#pragma once
// The scenes the bonus runs are dressed in, one per run in turn: the harbour (buoys, a lighthouse,
// sailing boats), the lagoon (palm islands) and the reef (rocks). Each scene's objects stand in
// the sea along both sides of the road, clear of it, placed the same way every time for the same
// road.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/runtimes/level_manager.h"

namespace zorvik {

class RoadScenery : public Component {
public:
    enum class Prop { Buoy, Lighthouse, Sailboat, PalmIsland, Rock };

    // What this scene scatters, drawn in turn at random.
    std::vector<Prop> props;
    // Distance between two places along the road.
    float spacing = 7.5f;
    // Nothing stands closer than this to the middle of the road.
    float clearance = 7.0f;

    // Lays a sea under `level`'s road and places the scene's objects along it, under this object.
    void Dress(const LevelManager& level);
    int PlacedCount() const { return _placed; }

private:
    int _placed = 0;
};

class BonusScenery {
public:
    BonusScenery() = delete;

    static const std::vector<std::string>& SceneNames();
    // Registers every scene with the scene loader.
    static void Register();
    // Dresses `level` with the scenery under `sceneRoot` (a loaded scene of these).
    static void Dress(Transform& sceneRoot, const LevelManager& level);
};

}  // namespace zorvik
