#pragma once
// A headless scene with one object to tween, stepped at 60 frames per second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

namespace zorvik {

class TweenTest : public testing::Test {
protected:
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // Seconds of frames of 1/60 s (the last one shorter), as the game loop would run them.
    void Run(float seconds) { scene.Advance(seconds); }
    Vec3 Position() const { return block.transform.Position(); }

    // A callback that writes its name into the log.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    Scene scene;
    GameObject& block = scene.CreateGameObject("block");
    std::vector<std::string> log;
};

}  // namespace zorvik
