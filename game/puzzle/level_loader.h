#pragma once
// Brings a stage on screen: the current ship sails away, a ship of the stage's type sails in, and
// its grid is built from the layout while the dock is emptied.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/puzzle/grid_level_data.h"
#include "game/puzzle/ship.h"

namespace zorvik {

class Dock;

class LevelLoader : public Component {
public:
    Ref<Dock> dock;
    Template<Ship> smallShipPrefab;
    Template<Ship> bigShipPrefab;
    // A layout to load by hand with LoadLevel().
    GridLevelDataPtr selectedLevel;
    Ref<Ship> activeShip;

    // Where ships come from, rest and go to. A ship leaves turning to port and sailing off to the
    // side, bow first: straight toward the camera it would pass under the dock, which from above
    // reads as sailing through it.
    static inline const Vec3 kArrivalPoint{0, 0, 30};
    static inline const Vec3 kDeparturePoint{-36, 0, -3};
    static inline const Vec3 kDepartureHeading{0, 90, 0};

    // The new stage's blocks can be tapped as soon as this returns, while the ship still sails in.
    void LoadLevel(GridLevelDataPtr levelData);
    void LoadLevel() { LoadLevel(selectedLevel); }
};

}  // namespace zorvik
