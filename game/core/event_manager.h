#pragma once
// The game's one signal board: twelve process-wide events. Producers raise them through the `On...`
// operations; consumers subscribe with (owner, method) and unsubscribe the same way. Components
// that live as long as the scene subscribe once; short-lived ones unsubscribe when they are
// destroyed.

#include <functional>

#include "engine/core/event.h"
#include "engine/math/math.h"
#include "game/core/game_state.h"

namespace zorvik {

class GameBlock;

// A callback without arguments, as the fade screen calls back once the view is covered.
using Action = std::function<void()>;

class EventManager {
public:
    EventManager() = delete;

    // A level attempt has ended and its delayed completion has run (true: won).
    static inline Event<bool> GameplayFinished;
    static inline Event<> GameplayStarted;
    static inline Event<GameState, GameState> GameStateChanged;
    // A state change to be shown through the fade screen; the listener calls back once covered.
    static inline Event<GameState, Action> GameStateFaded;
    // Hours, minutes and seconds until the wheel's next free spin.
    static inline Event<Vec3> FreeSpinReadyWhen;
    // Hours, minutes and seconds until the next login reward.
    static inline Event<Vec3> LoginRewardWhen;
    // The active grid has no tappable block left.
    static inline Event<> LastBlockRemoved;
    static inline Event<int, int> StageIndexChanged;
    static inline Event<> ShipPlaced;
    static inline Event<> UndoPowerUsed;
    static inline Event<> ShufflePowerUsed;
    static inline Event<GameBlock&> GameBlockRemoved;

    static void OnGameplayFinished(bool isSuccessful);
    static void OnGameplayStarted();
    static void OnGameStateChanged(GameState oldGameState, GameState newGameState);
    static void OnGameStateFaded(GameState newGameState, Action onFinishedCallback);
    static void OnFreeSpinReadyWhen(Vec3 freeSpinTime);
    static void OnLoginRewardWhen(Vec3 freeSpinTime);
    static void OnLastBlockRemoved();
    static void OnStageIndexChanged(int stageIndex, int stagesCount);
    static void OnShipPlaced();
    static void OnUndoPowerUsed();
    static void OnShufflePowerUsed();
    static void OnGameBlockRemoved(GameBlock& gameBlock);
};

}  // namespace zorvik
