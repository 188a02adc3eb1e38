#pragma once
// A built road level: the paths of its pieces in road order and its finish piece.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/spline_computer.h"
#include "game/runtimes/finish_controller.h"

namespace zorvik {

class PlayerController;

class LevelManager : public Component {
public:
    std::vector<Ref<SplineComputer>> splineList;
    Ref<FinishController> finishController;

    // The runner is handed the splines by the level controller; a level needs nothing of it.
    void SetPlayer(PlayerController&) {}
};

}  // namespace zorvik
