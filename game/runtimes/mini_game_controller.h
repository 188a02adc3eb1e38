#pragma once
// Hosts mini games: creates one of its templates as its child on request, passes on what the
// mini game reports (started, completed, failed) through events of its own, and destroys it
// again, the whole object with everything the mini game built under it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/runtimes/mini_game.h"

namespace zorvik {

class MiniGameController : public Component {
public:
    Event<MiniGame&> OnMiniGameCreated;
    Event<MiniGame&> OnMiniGameStarted;
    Event<MiniGame&> OnMiniGameCompleted;
    Event<MiniGame&> OnMiniGameFailed;

    std::vector<Template<MiniGame>> miniGames;

    // Creates mini game `index` under the host; null, with the reason logged, for an index
    // outside the list. A mini game made earlier stays where it is.
    MiniGame* CreateMiniGame(int index);
    // Destroys the mini game created last (at the end of the frame).
    void DestroyMiniGame();
    MiniGame* ActiveMiniGame() const { return _activeMiniGame.Get(); }

    void MiniGameStarted(MiniGame& miniGame) { OnMiniGameStarted.Raise(miniGame); }
    void MiniGameCompleted(MiniGame& miniGame) { OnMiniGameCompleted.Raise(miniGame); }
    void MiniGameFailed(MiniGame& miniGame) { OnMiniGameFailed.Raise(miniGame); }

private:
    Ref<MiniGame> _activeMiniGame;
};

}  // namespace zorvik
