#pragma once
// Keeps taps on the developer console from reaching the game behind it: a press that lands on the
// console, and everything of that finger until it is lifted, is taken out of the frame's pointer
// events before the UI and the 3D input see them. The console learns where the pointer is only
// when it draws, later in the frame, so it cannot tell the game itself in time for a tap with no
// hover before it (a touch screen, a quick click).

#include <set>

#include "engine/core/scene_system.h"

namespace zorvik {

class DeveloperOverlay;

class ConsoleInputGate : public SceneSystem {
public:
    explicit ConsoleInputGate(const DeveloperOverlay& overlay) : _overlay(overlay) {}

    // Ahead of the UI's event system (-100) and the 3D input (100).
    int Priority() const override { return -200; }
    void OnFramePhase(FramePhase phase) override;

private:
    const DeveloperOverlay& _overlay;
    // Fingers that went down on the console and are not lifted yet.
    std::set<int> _consoleFingers;
};

}  // namespace zorvik
