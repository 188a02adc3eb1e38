#pragma once
// The puzzle's part of the main scene, as a designer would lay it out: the dock with its seven
// slots in a row in front of the ship, the level controller with the level list, the level loader
// with the two ship templates, and (optionally) the game manager and gameplay controller that lead
// to them. Every template can be swapped for a drawn one; the defaults are plain boxes.

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "game/puzzle/dock.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/ship.h"

namespace zorvik {

class GameManager;
class GameplayController;

struct PuzzleScene {
    Dock* dock = nullptr;
    GridLevelController* levelController = nullptr;
    LevelLoader* levelLoader = nullptr;
    GameManager* gameManager = nullptr;  // when built with the game flow
    GameplayController* gameplayController = nullptr;
};

class PuzzleSceneSetup {
public:
    PuzzleSceneSetup() = delete;

    static constexpr int kDockSlots = 7;
    static constexpr float kSlotSpacing = 1.15f;
    // Where the dock floats: in front of the ship and above the water, so that a ship leaving
    // toward the camera passes under it.
    static inline const Vec3 kDockPosition{0, 4.6f, -10.2f};
    // The grid's corner on each ship's deck: the box stands in the middle of a 4 x 4 or 6 x 8 deck.
    static inline const Vec3 kSmallGridPosition{-2, 1, -2};
    static inline const Vec3 kBigGridPosition{-3, 1, -4};

    struct Options {
        std::vector<GridLevelController::LevelData> levels;
        Template<GameBlock> blockTemplate;  // empty: PlaceholderBlock()
        Template<Ship> smallShip;           // empty: PlaceholderShip(Small, blockTemplate)
        Template<Ship> bigShip;
        Dock* dock = nullptr;      // a dock the scene already has; else one is built
        bool withGameFlow = true;  // also the game manager and gameplay controller
    };

    static PuzzleScene Build(Scene& scene, Options options);

    static Template<GameBlock> PlaceholderBlock();
    static Template<Ship> PlaceholderShip(GridLevelData::ShipType type, Template<GameBlock> block);
    static Template<ParticleSystem> PlaceholderPop();
    // The dock with its authored slots: left to right, each facing away from the camera.
    static Dock& BuildDock(Scene& scene, Template<GameBlock> block);
};

}  // namespace zorvik
