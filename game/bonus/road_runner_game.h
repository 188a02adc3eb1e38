#pragma once
// The bonus run's mini game: a road level built from its pieces, the runner on it, the scene that
// dresses it, and the camera rig that follows the runner. It gets ready when it is created; Go
// sets the runner off; the coins the runner's body passes close to are picked up, and reaching
// the end of the road completes it.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/feedback/camera_controller.h"
#include "game/runtimes/level_controller.h"
#include "game/runtimes/mini_game.h"
#include "game/runtimes/road_coin.h"
#include "game/runtimes/scene_level_controller.h"

namespace zorvik {

class RoadRunnerGame : public MiniGame {
public:
    Ref<LevelController> levelController;
    Ref<SceneLevelController> sceneLevels;
    Ref<CameraController> cameraRig;
    // Where the road begins, away from the ship behind the menu.
    Vec3 roadOrigin{0, 0, 0};
    // Called with the built level once its scene has loaded, to dress the road.
    std::function<void(Transform& sceneRoot, LevelManager& level)> dressScene;

    // The coins picked up so far.
    Event<int> OnCoinsChanged;

    // Builds the road and the runner (once; creation does it).
    void Prepare();
    void Go();

    PlayerController* Runner() const;
    LevelManager* Level() const;
    int Coins() const { return _coins; }
    int CoinsOnRoad() const { return int(_roadCoins.size()); }
    const std::vector<Ref<RoadCoin>>& RoadCoins() const { return _roadCoins; }
    // 0 at the start line, 1 at the end of the road.
    float Progress() const;
    bool IsRunning() const { return _running; }
    bool IsFinished() const { return _finished; }

protected:
    void Start() override { Prepare(); }
    void Update() override;
    void OnDestroy() override;

private:
    void PickUpCoins();
    void RoadFinished();
    void SceneLoaded();

    std::vector<Ref<RoadCoin>> _roadCoins;
    int _coins = 0;
    bool _prepared = false;
    bool _running = false;
    bool _finished = false;
    float _roadLength = 0;
};

}  // namespace zorvik
