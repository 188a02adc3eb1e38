#pragma once
// Frame-by-frame animations of UI sprites, as authored: a named list of frames played at a rate,
// looping or once.

#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace zorvik {

enum class SpriteAnimationType { Looping = 0, PlayOnce = 1 };

struct SpriteAnimation {
    std::string Name;
    // Frames per second, above 0.
    int FPS = 10;
    // At least one.
    std::vector<const Sprite*> Frames;
    zorvik::SpriteAnimationType SpriteAnimationType = zorvik::SpriteAnimationType::Looping;

    // Something a player can be given: a rate and at least one frame.
    bool IsValid() const { return FPS > 0 && !Frames.empty(); }
};

// The animations of one animator; the first is the one it plays by default.
struct SpriteAnimationObject {
    std::vector<SpriteAnimation> SpriteAnimations;

    SpriteAnimationObject() { SpriteAnimations.reserve(5); }
};

}  // namespace zorvik
