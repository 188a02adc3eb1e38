#pragma once
// The desktop game: an SDL window with the GLES3 renderer, frame pacing, haptics on a game
// controller and the developer overlay; or, with --screenshot, the same frames drawn offscreen and
// the one asked for saved as PNG.

#include <functional>

#include "app/options.h"

namespace zorvik {

class GameObject;
class Scene;

// What a desktop window runs.
struct DesktopGame {
    // Builds the objects and components of the scene (before they wake).
    std::function<void(Scene&)> build;
    // Builds what the first frame of a player's start shows alone (a splash) and returns its
    // root, or null; it is drawn before `build` runs and destroyed before it. Screenshots taken
    // at a game time never show it.
    std::function<GameObject*(Scene&)> launch;
    // Called with the exit status once the scene is destroyed (its last values handed to the
    // store) and before the window and the GL context close; it may end the process there.
    std::function<void(int status)> sceneGone;
};

// Runs `game` in a window until it closes. Returns the process exit status: 0, or 1 with the
// reason on stderr when no window or context can be made or the screenshot cannot be written.
int RunDesktop(const AppOptions& options, const DesktopGame& game);

}  // namespace zorvik
