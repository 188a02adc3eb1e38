#pragma once
// The scene's one tween runner: it advances every top-level tween once per frame, after the
// components' Update (FramePhase::AfterUpdate), in game or real time as each tween asks.
// A tween made while the scheduler is updating (from a callback) first moves on the next update.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_target.h"

namespace zorvik {

class Scene;

class TweenScheduler final : public SceneSystem {
public:
    TweenScheduler() = default;
    ~TweenScheduler() override;

    // The scheduler of `scene` (made on first use), or null without a scene.
    static TweenScheduler* Of(Scene* scene);

    void OnFramePhase(FramePhase phase) override;
    // Playing tweens are motion (endless ones ambient); those still in their delay are timers.
    void ReportDemand(FrameDemand& demand) const override;
    // One update: game-time tweens move by `delta`, real-time ones by `unscaledDelta`. Endless
    // tweens hold while the game rests (Time::IsResting).
    void Update(float delta, float unscaledDelta);

    // Takes a new tween into the run; it first moves on the next update.
    Tween Add(std::shared_ptr<detail::TweenState> state);

    // Stops every tween on `target` (sequences on it included), each jumping to its end first when
    // `complete`. Returns how many it stopped.
    int Kill(const TweenTarget& target, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const TweenTarget& target);
    int Play(const TweenTarget& target);
    int Complete(const TweenTarget& target);
    bool IsTweening(const TweenTarget& target) const;
    // Top-level tweens alive (waiting, playing, paused or kept after completing).
    std::size_t ActiveCount() const;
    // A tween of this scheduler died or completed; the list is tidied after the next update.
    void NoteEnded() { _dirty = true; }

private:
    template <class Visit>
    int ForTarget(const TweenTarget& target, Visit&& visit);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenState>> _tweens;
    bool _updating = false;
    bool _dirty = false;
};

}  // namespace zorvik
