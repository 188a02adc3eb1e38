#pragma once
// The scene's routine runner: holds every started routine with what it waits for, resumes it when
// that is due, and drops it when its owner goes inactive or away.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_system.h"
#include "engine/routine/routine.h"

namespace zorvik {

class GameObject;
class Scene;

// One started routine. Shared with the handles (weakly), owned by the runner.
struct RoutineTask {
    RoutineRunner* runner = nullptr;
    Component* owner = nullptr;
    GameObject* object = nullptr;
    std::shared_ptr<const LifeState> ownerLife;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, the one that is waiting
    routine::Wait wait;
    double resumeAt = 0;
    long long waitFrame = 0;  // the frame the wait began in
    bool running = false;     // inside its resume now
    bool stopped = false;
    bool finished = false;

    // Stopped, or its owner is being destroyed: the routine must not go on past its next wait.
    bool MustEnd() const { return stopped || !ownerLife || *ownerLife != LifeState::Alive; }
};

class RoutineRunner final : public SceneSystem {
public:
    RoutineRunner() = default;
    ~RoutineRunner() override;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Routines resume before the tweens advance, so a tween started by a routine moves this frame.
    int Priority() const override { return -10; }
    void OnFramePhase(FramePhase phase) override;
    void OnGameObjectDeactivated(GameObject& object) override;
    void OnGameObjectDestroyed(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;
    // A routine waiting for a frame or a condition is motion; one waiting for seconds a timer.
    void ReportDemand(FrameDemand& demand) const override;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineTask& task);
    void StopAll(const Component& owner);
    // Routines started and not yet ended or stopped.
    std::size_t RunningCount() const;

    // Called by the awaitables: `task` now waits for `wait`. False if it should go on at once.
    bool Suspend(RoutineTask& task, Routine::Handle leaf, routine::Wait wait);

private:
    bool IsDue(RoutineTask& task, FramePhase phase) const;
    void Resume(RoutineTask& task);
    void Drop(RoutineTask& task);
    template <class Match>
    void StopWhere(Match&& match);
    // Forgets ended routines, unless a walk over the list is under way.
    void Compact();

    std::vector<std::shared_ptr<RoutineTask>> _tasks;
    FramePhase _phase = FramePhase::FrameEnd;
    bool _inPhase = false;
    int _walking = 0;  // walks over _tasks in progress
};

}  // namespace zorvik
