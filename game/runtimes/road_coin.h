#pragma once
// A coin standing on the road. It spins while it waits; once the runner picks it up it jumps,
// shrinks and is gone. The bonus run counts the coins it hands over.

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace zorvik {

class RoadCoin : public Component {
public:
    // Degrees per second about the world's up.
    float spinSpeed = 180.0f;
    // How close (in units) the runner's body must come to pick it up.
    float pickUpRadius = 1.1f;

    bool IsCollected() const { return _collected; }
    // Picks the coin up; false when it already was.
    bool Collect();

protected:
    void Update() override;

private:
    bool _collected = false;
};

}  // namespace zorvik
