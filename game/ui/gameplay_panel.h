#pragma once
// The screen over a stage in play: the undo, shuffle and restart buttons, the pointing hand of
// the tap tutorial, the tutorial text bubble, and the overlay that introduces the two paid powers.
// It reacts only to the game's events and to its own buttons, also while it is hidden (then it
// only switches its children).

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/powers_tutorial.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class GameBlock;
class GridController;
struct GridLevelData;

class GameplayPanel : public UIPanel {
public:
    // Undo and shuffle exist above this level; the powers overlay opens on the level after it.
    static constexpr int kLastLevelWithoutPowers = 3;
    static constexpr int kPowersTutorialLevel = 4;
    // How long both powers stay locked after a block leaves the grid (game time).
    static constexpr float kPowerCooldown = 1.0f;
    // Giving up ends the stage as lost after this delay.
    static constexpr float kRestartDelay = 0.2f;

    // Gold prices of the two powers.
    int undoPrice = 50;
    int shufflePrice = 100;

    // The HUD canvas; the tutorial hand is placed in its rectangle.
    Ref<Canvas> canvas;
    Ref<Button> undoButton;
    Ref<Button> shuffleButton;
    Ref<Button> restartButton;
    // The price labels on the two powers: red while the player's gold cannot pay them.
    Ref<Text> undoPriceText;
    Ref<Text> shufflePriceText;
    Ref<PowersTutorial> powersTutorial;
    Ref<GameObject> tutorialTextBubble;
    Ref<Text> tutorialText;
    // Its anchors must sit at the canvas centre, so that a point of the canvas rectangle is its
    // anchored position.
    Ref<RectTransform> tutorialHand;

    void OnGameplayStarted();
    void OnShipPlaced();
    void OnGameBlockRemoved(GameBlock& obj);
    void OnLastBlockRemoved();
    void OnClickedUndoButton();
    void OnClickedShuffleButton();
    void OnClickedRestartButton();

    void DisablePowerButtonsTemporarily();
    void ShowTapTutorialIfNeeded();
    void ShowTutorialTextIfNeeded();
    void ShowPowersTutorialIfNeeded();

    // Whether the cool-down after a removal is still holding the powers.
    bool ArePowersLocked() const { return _cooldown.IsActive(); }
    // Paints each power's price red when the gold is short of it, white when it is not.
    void ShowPricesAgainstGold();

    static constexpr Rgba kAffordableColor = Rgba::Hex(0xffffff);
    static constexpr Rgba kTooDearColor = Rgba::Hex(0xff5c6c);
    // The shake of a power that was tapped without the gold for it.
    static constexpr float kShortShakeDuration = 0.35f;
    static constexpr float kShortShakeStrength = 18.0f;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Gold changes in many ways (a flight landing, a spend, a cheat): the prices follow it here.
    void LateUpdate() override { ShowPricesAgainstGold(); }

private:
    static const GridLevelData* ActiveStage();
    static GridController* ActiveGrid();
    void SetPowerButtonsInteractable(bool interactable);
    void HideTapTutorial();
    // A tap the gold cannot pay for: the button shakes, once at a time.
    void ShakeTooDear(Button& button, Tween& shake);

    Tween _cooldown;
    Tween _undoShake;
    Tween _shuffleShake;
};

}  // namespace zorvik
