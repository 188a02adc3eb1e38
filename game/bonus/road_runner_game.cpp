/*
 * Builds a bonus road once, then runs it from the start line to its end. Prepare fills the road
 * length and coin list that Progress and PickUpCoins read later, and connects RoadFinished to the
 * runner's event, so it has to come before Go. While the run is on, Update picks up coins;
 * RoadFinished stops the run and reports completion. The scene that dresses the road arrives later
 * through a callback and is unloaded when the component is destroyed.
 */
#include "game/bonus/road_runner_game.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/haptic_manager.h"

namespace zorvik {

void RoadRunnerGame::Prepare() {
    if (_prepared) return;
    // Set before the checks below, so that a second call cannot subscribe RoadFinished twice or
    // add the same lengths and coins again. A call that finds no level controller uses up the one
    // try as well.
    _prepared = true;
    LevelController* levels = levelController.Get();
    if (!levels) return;
    levels->PrepareLevelLists();
    levels->CalculateCurrentLevelIndex();
    levels->PrepareNewLevel();
    LevelManager* level = Level();
    if (!level) return;
    // Built at the world's origin, where the ship lies: moved out to open water.
    level->transform.SetPosition(roadOrigin);
    // Null pieces are skipped here and in Progress alike, so the total and the part already run
    // count the same pieces.
    for (const Ref<SplineComputer>& spline : level->splineList)
        if (spline) _roadLength += spline->CalculateLength();
    for (RoadCoin* coin : level->GetComponentsInChildren<RoadCoin>()) _roadCoins.emplace_back(coin);
    if (PlayerController* runner = Runner()) {
        runner->cameraController = cameraRig;
        runner->OnRoadFinished.Subscribe(this, &RoadRunnerGame::RoadFinished);
    }
    if (CameraController* rig = cameraRig.Get())
        rig->ActivateCamera(CameraController::CameraType::StartCamera, 0.0f);
    if (SceneLevelController* scenes = sceneLevels.Get()) {
        scenes->CalculateCurrentLevelIndex();
        // The scene may finish loading after this component is gone, so the callback holds a Ref
        // and checks it first.
        const Ref<RoadRunnerGame> self = this;
        scenes->PrepareNewLevel([self] {
            if (RoadRunnerGame* game = self.Get()) game->SceneLoaded();
        });
    }
}

void RoadRunnerGame::SceneLoaded() {
    SceneLevelController* scenes = sceneLevels.Get();
    LevelManager* level = Level();
    if (!scenes || !level || !dressScene) return;
    if (Transform* root = SceneLoader::RootOf(gameObject.scene, scenes->LastLevel()))
        dressScene(*root, *level);
}

PlayerController* RoadRunnerGame::Runner() const {
    return levelController ? levelController->playerController.Get() : nullptr;
}

LevelManager* RoadRunnerGame::Level() const {
    return levelController ? levelController->activeLevel.Get() : nullptr;
}

void RoadRunnerGame::Go() {
    PlayerController* runner = Runner();
    // Nothing clears _finished, so a game that has reached the end cannot be started again.
    if (_running || _finished || !runner) return;
    _running = true;
    runner->StartPlayer();
    if (CameraController* rig = cameraRig.Get())
        rig->ActivateCamera(CameraController::CameraType::GameCamera, 0.8f);
    RaiseStarted();
}

// Adds the full lengths of the pieces before the runner's current one to its travel. With pieces
// of 40, 60 and 100, a runner on piece index 1 with a travel of 30 gives (40 + 30) / 200 = 0.35.
// Negative travel counts as 0, and a road without length gives 0 until it is finished.
float RoadRunnerGame::Progress() const {
    const PlayerController* runner = Runner();
    const LevelManager* level = Level();
    if (_finished) return 1.0f;
    if (!runner || !level || _roadLength <= 0) return 0.0f;
    float done = 0;
    for (int i = 0; i < runner->SplineIndex() && i < int(level->splineList.size()); ++i)
        if (const SplineComputer* spline = level->splineList[std::size_t(i)].Get())
            done += spline->CalculateLength();
    return Clamp01((done + std::max(runner->TotalTravel(), 0.0f)) / _roadLength);
}

void RoadRunnerGame::Update() {
    if (_running) PickUpCoins();
}

void RoadRunnerGame::PickUpCoins() {
    PlayerController* runner = Runner();
    if (!runner || !runner->player) return;
    // The body's middle, a little above the deck, as the coins float.
    const Vec3 body = runner->player->Position() + runner->transform.Up() * 0.9f;
    int picked = 0;
    for (const Ref<RoadCoin>& entry : _roadCoins) {
        RoadCoin* coin = entry.Get();
        if (!coin || coin->IsCollected()) continue;
        if (glm::length(coin->transform.Position() - body) > coin->pickUpRadius) continue;
        if (coin->Collect()) ++picked;
    }
    // However many coins are picked up in one pass, there is one vibration, one sound and one
    // event: three coins at once raise the event a single time, with a total that is 3 higher.
    if (picked == 0) return;
    _coins += picked;
    HapticManager::Haptic(HapticType::LightImpact);
    if (AudioController* audio = AudioController::Instance())
        audio->RequestAudio(AudioType::CoinPickup);
    OnCoinsChanged.Raise(_coins);
}

void RoadRunnerGame::RoadFinished() {
    if (_finished) return;
    // A last pass while the run still counts, because Update stops picking up once _running is
    // false and coins near the end would be lost. It also brings the total up to date before
    // completion is raised.
    PickUpCoins();
    _finished = true;
    _running = false;
    RaiseCompleted();
}

void RoadRunnerGame::OnDestroy() {
    if (SceneLevelController* scenes = sceneLevels.Get()) scenes->UnloadLevel();
}

}  // namespace zorvik
