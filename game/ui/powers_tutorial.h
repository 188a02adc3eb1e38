#pragma once
// The overlay that introduces undo and shuffle when they first become available. While it is
// open the stage waits: taps on blocks do nothing until its button closes it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace zorvik {

class PowersTutorial : public Component {
public:
    // Closes the overlay.
    Ref<Button> button;

    void ShowTutorial();
    void HideTutorial();

protected:
    void Awake() override;
};

}  // namespace zorvik
