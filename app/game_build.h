#pragma once
// The game's scene as every front end builds it: the desktop window, headless runs and the page.

#include "app/options.h"

namespace zorvik {

class Scene;

// Builds the main scene from the content folder; false (with the reasons on stderr) when content
// it needs is broken.
bool BuildGame(Scene& scene, const AppOptions& options, bool withSound);

}  // namespace zorvik
