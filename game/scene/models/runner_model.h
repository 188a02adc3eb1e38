#pragma once
// The bonus run's runner: a little deckhand in a striped shirt and a white cap who bobs and
// swings his arms as he runs. The template carries the runner's controller with the trackers the
// camera follows.

#include "engine/core/template.h"
#include "game/runtimes/player_controller.h"

namespace zorvik {

class RunnerModel {
public:
    RunnerModel() = delete;

    static Template<PlayerController> Prefab();
};

// Bobs the body and swings the limbs while the runner it belongs to is moving.
class RunnerStride : public Component {
public:
    Ref<PlayerController> runner;
    Ref<Transform> body;
    Ref<Transform> leftArm, rightArm, leftLeg, rightLeg;
    // Strides per unit travelled.
    float stridesPerUnit = 0.55f;

protected:
    void Update() override;

private:
    float _phase = 0;
};

}  // namespace zorvik
