#pragma once
// Base of a mini game played between levels. A concrete mini game raises its three events; the
// host that made it hears them.

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace zorvik {

class MiniGame : public Component {
public:
    // The lighting a mini game would ask of the scene; none asks anything yet.
    struct LightSettings {};

    Event<MiniGame&> OnMiniGameStarted;
    Event<MiniGame&> OnMiniGameCompleted;
    Event<MiniGame&> OnMiniGameFailed;

    ~MiniGame() override = 0;

protected:
    void RaiseStarted() { OnMiniGameStarted.Raise(*this); }
    void RaiseCompleted() { OnMiniGameCompleted.Raise(*this); }
    void RaiseFailed() { OnMiniGameFailed.Raise(*this); }
};

inline MiniGame::~MiniGame() = default;

}  // namespace zorvik
