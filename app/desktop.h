#pragma once
// The desktop game: an SDL window with the GLES3 renderer, frame pacing, haptics on a game
// controller and the developer overlay; or, with --screenshot, the same frames drawn offscreen and
// the one asked for saved as PNG.

#include <functional>

#include "app/options.h"

namespace zorvik {

class Scene;

// Builds the scene with `buildScene` (objects and components, before Start) and runs it until the
// window closes. Returns the process exit status: 0, or 1 with the reason on stderr when no window
// or context can be made or the screenshot cannot be written. `sceneGone`, when given, is called
// with that status once the scene is destroyed (its last values handed to the store) and before
// the window and the GL context close; it may end the process there.
int RunDesktop(const AppOptions& options, const std::function<void(Scene&)>& buildScene,
               const std::function<void(int status)>& sceneGone = {});

}  // namespace zorvik
