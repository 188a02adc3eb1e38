#include "game/ui/gameplay_panel.h"

#include "engine/render/camera.h"
#include "engine/services/localization.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/level_save_data.h"
#include "game/economy/currency_manager.h"
#include "game/feedback/camera_controller.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/grid_level_data.h"
#include "game/puzzle/level_loader.h"
#include "game/ui/extension_method.h"
#include "game/ui/screen_point_follower.h"

namespace zorvik {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

GameplayController* Gameplay() {
    return GameManager::Instance ? GameManager::Instance->gameplayController.Get() : nullptr;
}

GridLevelController* Levels() {
    GameplayController* gameplay = Gameplay();
    return gameplay ? gameplay->levelController.Get() : nullptr;
}

int Gold() {
    CurrencyManager* manager = CurrencyManager::instance.Get();
    return manager ? manager->GetCurrencyValue(CurrencyType::Gold) : 0;
}

// The camera the stage is seen through: the output of the camera brain, else the main camera.
Camera* GameCamera() {
    GameplayController* gameplay = Gameplay();
    CameraController* cameras = gameplay ? gameplay->cameraController.Get() : nullptr;
    CameraBrain* brain = cameras ? cameras->brain.Get() : nullptr;
    if (Camera* output = brain ? brain->OutputCamera() : nullptr) return output;
    return Camera::Main();
}

}  // namespace

void GameplayPanel::Awake() {
    if (undoButton) undoButton->onClick.Subscribe(this, &GameplayPanel::OnClickedUndoButton);
    if (shuffleButton)
        shuffleButton->onClick.Subscribe(this, &GameplayPanel::OnClickedShuffleButton);
    if (restartButton)
        restartButton->onClick.Subscribe(this, &GameplayPanel::OnClickedRestartButton);
    for (const Ref<Button>& button : {undoButton, shuffleButton, restartButton})
        if (button) ExtensionMethod::PlayButtonClickSound(*button);
    EventManager::GameplayStarted.Subscribe(this, &GameplayPanel::OnGameplayStarted);
    EventManager::ShipPlaced.Subscribe(this, &GameplayPanel::OnShipPlaced);
    EventManager::LastBlockRemoved.Subscribe(this, &GameplayPanel::OnLastBlockRemoved);
    EventManager::GameBlockRemoved.Subscribe(this, &GameplayPanel::OnGameBlockRemoved);
}

// The panel lives as long as the scene; letting go of the hub keeps a torn-down scene from
// leaving dead handlers on it.
void GameplayPanel::OnDestroy() {
    EventManager::GameplayStarted.Unsubscribe(this, &GameplayPanel::OnGameplayStarted);
    EventManager::ShipPlaced.Unsubscribe(this, &GameplayPanel::OnShipPlaced);
    EventManager::LastBlockRemoved.Unsubscribe(this, &GameplayPanel::OnLastBlockRemoved);
    EventManager::GameBlockRemoved.Unsubscribe(this, &GameplayPanel::OnGameBlockRemoved);
}

void GameplayPanel::OnGameplayStarted() {
    const bool powers = LevelSaveData::GetLevel() > kLastLevelWithoutPowers;
    if (undoButton) undoButton->gameObject.SetActive(powers);
    if (shuffleButton) shuffleButton->gameObject.SetActive(powers);
    ShowPricesAgainstGold();
    ShowPowersTutorialIfNeeded();
    ShowTapTutorialIfNeeded();
    ShowTutorialTextIfNeeded();
}

void GameplayPanel::OnShipPlaced() {
    ShowTapTutorialIfNeeded();
    ShowTutorialTextIfNeeded();
}

void GameplayPanel::OnGameBlockRemoved(GameBlock&) {
    DisablePowerButtonsTemporarily();
    ShowTapTutorialIfNeeded();
}

void GameplayPanel::OnLastBlockRemoved() {
    HideTapTutorial();
    if (tutorialTextBubble) tutorialTextBubble->SetActive(false);
}

void GameplayPanel::OnClickedUndoButton() {
    if (Gold() < undoPrice) {
        if (undoButton) ShakeTooDear(*undoButton, _undoShake);
        return;
    }
    GridController* grid = ActiveGrid();
    if (!grid || !grid->HasMovesToUndo()) return;
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, undoPrice);
    EventManager::OnUndoPowerUsed();
}

void GameplayPanel::OnClickedShuffleButton() {
    if (Gold() < shufflePrice) {
        if (shuffleButton) ShakeTooDear(*shuffleButton, _shuffleShake);
        return;
    }
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, shufflePrice);
    EventManager::OnShufflePowerUsed();
}

void GameplayPanel::ShowPricesAgainstGold() {
    const int gold = Gold();
    auto paint = [](const Ref<Text>& price, bool affordable) {
        const Rgba color = affordable ? kAffordableColor : kTooDearColor;
        if (price && price->color != color) price->color = color;
    };
    paint(undoPriceText, gold >= undoPrice);
    paint(shufflePriceText, gold >= shufflePrice);
}

void GameplayPanel::ShakeTooDear(Button& button, Tween& shake) {
    // A shake that is still running ends where it started, so taps in a row never walk it away.
    shake.Kill(true);
    shake = tween::ShakePosition(button.transform, kShortShakeDuration,
                                 Vec3{kShortShakeStrength, 0, 0}, 14, 0.0f)
                .SetTarget(button);
}

void GameplayPanel::OnClickedRestartButton() {
    if (GameplayController* gameplay = Gameplay())
        gameplay->FinishGameplay(false, kRestartDelay, nullptr);
}

// Every removal holds the powers for a full second from that removal, so a power never runs
// while the dock is still matching or a spawned block still waits for its model.
void GameplayPanel::DisablePowerButtonsTemporarily() {
    SetPowerButtonsInteractable(false);
    _cooldown.Kill();
    _cooldown = tween::DelayedCall(kPowerCooldown, [this] {
                    SetPowerButtonsInteractable(true);
                }).SetTarget(*this);
}

void GameplayPanel::SetPowerButtonsInteractable(bool interactable) {
    if (undoButton) undoButton->interactable = interactable;
    if (shuffleButton) shuffleButton->interactable = interactable;
}

void GameplayPanel::ShowTapTutorialIfNeeded() {
    const GridLevelData* stage = ActiveStage();
    GridController* grid = ActiveGrid();
    if (!stage || !grid || !stage->showTapTutorial || grid->gridBlocks.empty()) {
        HideTapTutorial();
        return;
    }
    if (!tutorialHand) return;
    tutorialHand->gameObject.SetActive(true);
    // The ship may still be sailing in and the camera swinging round to the play view: the hand
    // stays on the block every frame, not where the block was when this ran.
    ScreenPointFollower* follower = tutorialHand->GetComponent<ScreenPointFollower>();
    if (!follower) follower = &tutorialHand->gameObject.AddComponent<ScreenPointFollower>();
    follower->canvas = canvas;
    follower->camera = &GameCamera;
    follower->Follow(grid->transform, grid->gridBlocks.front()->GetPivotPosition());
}

void GameplayPanel::HideTapTutorial() {
    if (tutorialHand) tutorialHand->gameObject.SetActive(false);
}

void GameplayPanel::ShowTutorialTextIfNeeded() {
    const GridLevelData* stage = ActiveStage();
    const bool show = stage && stage->showTutorialText;
    // The stage's text is a phrase: it shows in the player's language, or as the stage wrote it.
    if (show && tutorialText)
        tutorialText->text = Localization::Translate(stage->tutorialText, stage->tutorialText);
    if (tutorialTextBubble) tutorialTextBubble->SetActive(show);
}

void GameplayPanel::ShowPowersTutorialIfNeeded() {
    if (LevelSaveData::GetLevel() == kPowersTutorialLevel && powersTutorial)
        powersTutorial->ShowTutorial();
}

const GridLevelData* GameplayPanel::ActiveStage() {
    GridLevelController* levels = Levels();
    return levels ? levels->activeStageData.get() : nullptr;
}

GridController* GameplayPanel::ActiveGrid() {
    GridLevelController* levels = Levels();
    LevelLoader* loader = levels ? levels->levelLoader.Get() : nullptr;
    Ship* ship = loader ? loader->activeShip.Get() : nullptr;
    return ship ? ship->grid.Get() : nullptr;
}

}  // namespace zorvik
