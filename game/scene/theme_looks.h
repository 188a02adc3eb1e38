#pragma once
// Dresses the blocks and ships in the themes the player wears: the block colours and the ships'
// paint are set before the first ship is built, and every model afloat is repainted when the player
// picks another theme. When the scene goes the standard looks come back.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menu/theme_controller.h"

namespace zorvik {

class ThemeLooks : public Component {
public:
    Ref<ThemeController> themes;

    // Ahead of the ships and blocks, which take their colours when they wake.
    int ExecutionOrder() const override { return -100; }

    void Apply(const ThemeCatalog::Theme& theme);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RepaintBlocks();
};

}  // namespace zorvik
