#pragma once
// The first frame of a start: the intro screen alone, exactly as the whole game shows it in its
// first frame, built from the few files it needs. The desktop game draws it before it reads the
// levels, builds the other screens and the 3D world and compiles their programs, so the player
// sees the game at once; those follow under it, and the intro goes on as it always has.

#include <string>

namespace zorvik {

class GameObject;
class Scene;

// Builds the intro screen on a canvas of its own in `scene`, in the language the game settings
// choose; its root, to be destroyed before the game is built. Null when its content cannot be
// read: the game then starts without it and reports what is broken as it always has.
GameObject* BuildLaunchScreen(Scene& scene, const std::string& contentDir);

}  // namespace zorvik
