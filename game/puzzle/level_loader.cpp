/*
 * Swaps the ship on screen for one carrying the given stage. LoadLevel does everything in one
 * call: it starts the old ship's departure, builds the new ship and starts its approach, then
 * fills the grid, while the tweens finish the movement and the clean-up later.
 */
#include "game/puzzle/level_loader.h"

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/puzzle/dock.h"

namespace zorvik {

namespace {

constexpr float kDepartureTime = 2.0f;
constexpr float kArrivalTime = 4.0f;
// Shorter than the departure, so the two ships are under way together for half a second; after a
// departure the new ship rests 1.5 + 4.0 = 5.5 seconds after the call.
constexpr float kArrivalDelayAfterDeparture = 1.5f;

}  // namespace

void LevelLoader::LoadLevel(GridLevelDataPtr levelData) {
    if (!levelData) return;
    bool sentAway = false;
    if (Ship* old = activeShip.Get(); old && old->IsAlive()) {
        if (GridController* grid = old->grid.Get()) grid->SetActive(false);
        // A ship still sailing in turns round at once rather than fighting its own approach.
        tween::Kill(old->gameObject);
        // Held as a Ref, since the ship may be gone by the time the tween completes.
        const Ref<GameObject> leaving = &old->gameObject;
        tween::Move(old->transform, kDeparturePoint, kDepartureTime)
            .SetEase(Ease::InCirc)
            .OnComplete([leaving] {
                if (GameObject* ship = leaving.Get()) Destroy(*ship);
            });
        tween::Rotate(old->transform, kDepartureHeading, kDepartureTime * 0.6f)
            .SetEase(Ease::InOutSine);
        sentAway = true;
    }

    const Template<Ship>& prefab =
        levelData->shipType == GridLevelData::ShipType::Small ? smallShipPrefab : bigShipPrefab;
    if (!prefab) return;
    Ship* built = nullptr;
    {
        // The ship wakes knowing the size of its box, so that it is dressed once, for its stage.
        Scene::HookBatch wakeWithStage(gameObject.scene);
        built = &prefab.Instantiate(gameObject.scene);
        if (GridController* grid = built->grid.Get()) grid->CreateNewGrid(levelData->resolution);
    }
    Ship& ship = *built;
    activeShip = &ship;
    ship.transform.SetPosition(kArrivalPoint);
    tween::Move(ship.transform, {0, 0, 0}, kArrivalTime)
        .SetDelay(sentAway ? kArrivalDelayAfterDeparture : 0.0f)
        .SetEase(Ease::OutQuart)
        .OnComplete([] { EventManager::OnShipPlaced(); });

    GridController* grid = ship.grid.Get();
    if (!grid) return;
    // Old blocks and dock contents go before the new layout is read. The move comes last among the
    // uses of levelData, whose ship type and resolution were needed above.
    grid->RemoveGameBlocks();
    if (Dock* sceneDock = dock.Get()) sceneDock->ResetDock();
    grid->levelData = std::move(levelData);
    grid->LoadLevelData();
    grid->CreateGameBlocks();
    grid->SetActive(true);
}

}  // namespace zorvik
