#pragma once
// Commits the store after everything else in a frame, so that every value a frame set is on disk
// before the next frame begins.

#include <limits>

#include "engine/core/scene_system.h"
#include "engine/store/store.h"

namespace zorvik {

class StoreFrameCommit : public SceneSystem {
public:
    int Priority() const override { return std::numeric_limits<int>::max(); }
    void OnFramePhase(FramePhase phase) override {
        if (phase == FramePhase::FrameEnd) Store::CommitFrame();
    }
};

}  // namespace zorvik
