#include "engine/routine/routine_runner.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace zorvik {

namespace {
// Summed frame deltas land a hair short of an authored wait; that much short still counts.
constexpr double kEpsilon = 1e-6;

bool OwnerCanRun(const RoutineTask& task) {
    return task.ownerLife && *task.ownerLife == LifeState::Alive &&
           task.owner->gameObject.IsActiveInHierarchy();
}
}  // namespace

RoutineRunner::~RoutineRunner() {
    // The scene is going: free every frame still waiting, and leave the handles a dead task.
    for (const auto& task : _tasks) {
        task->stopped = true;
        task->runner = nullptr;
        if (task->root && !task->running) {
            task->root.destroy();
            task->root = {};
        }
    }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return RoutineHandle();
    if (!owner.IsAlive() || !owner.gameObject.IsActiveInHierarchy()) {
        Log::Warning("routine: '" + owner.gameObject.name +
                     "' is inactive or being destroyed and cannot start a routine");
        root.destroy();
        return RoutineHandle();
    }
    auto task = std::make_shared<RoutineTask>();
    task->runner = this;
    task->owner = &owner;
    task->object = &owner.gameObject;
    task->ownerLife = owner.Life();
    task->root = root;
    task->leaf = root;
    root.promise().task = task.get();
    _tasks.push_back(task);
    // Runs at once, up to its first wait.
    Resume(*task);
    return RoutineHandle(task);
}

bool RoutineRunner::Suspend(RoutineTask& task, Routine::Handle leaf, routine::Wait wait) {
    task.leaf = leaf;
    task.waitFrame = Time::FrameCount();
    switch (wait.kind) {
        case routine::WaitKind::GameSeconds:
            task.resumeAt = Time::GameTime() + wait.seconds;
            break;
        case routine::WaitKind::RealSeconds:
            task.resumeAt = Time::RealTime() + wait.seconds;
            break;
        default:
            task.resumeAt = 0;
            break;
    }
    // Waiting for the end of the frame from inside the end of the frame means the next one's.
    if (wait.kind == routine::WaitKind::EndOfFrame && _inPhase &&
        _phase == FramePhase::EndOfFrame) {
        ++task.waitFrame;
    }
    task.wait = std::move(wait);
    return true;
}

bool RoutineRunner::IsDue(RoutineTask& task, FramePhase phase) const {
    const long long frame = Time::FrameCount();
    const routine::Wait& wait = task.wait;
    if (wait.kind == routine::WaitKind::EndOfFrame)
        return phase == FramePhase::EndOfFrame && frame >= task.waitFrame;
    if (phase != FramePhase::AfterUpdate || frame <= task.waitFrame) return false;
    switch (wait.kind) {
        case routine::WaitKind::NextFrame:
            return true;
        case routine::WaitKind::GameSeconds:
            return Time::GameTime() >= task.resumeAt - kEpsilon;
        case routine::WaitKind::RealSeconds:
            return Time::RealTime() >= task.resumeAt - kEpsilon;
        case routine::WaitKind::Condition:
            return !wait.condition || wait.condition() == wait.until;
        default:
            return false;
    }
}

void RoutineRunner::ReportDemand(FrameDemand& demand) const {
    for (const auto& task : _tasks) {
        if (task->finished || task->stopped) continue;
        switch (task->wait.kind) {
            case routine::WaitKind::GameSeconds:
                if (Time::TimeScale() > 0)
                    demand.AddTimer((task->resumeAt - Time::GameTime()) /
                                    double(Time::TimeScale()));
                break;
            case routine::WaitKind::RealSeconds:
                demand.AddTimer(task->resumeAt - Time::RealTime());
                break;
            default:
                demand.AddMotion();
                break;
        }
    }
}

void RoutineRunner::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::AfterUpdate && phase != FramePhase::EndOfFrame) return;
    _phase = phase;
    _inPhase = true;
    ++_walking;
    // Routines started during this pass wait for their own first resume.
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineTask> task = _tasks[i];
        if (task->stopped || task->finished || task->running) continue;
        if (!OwnerCanRun(*task)) {
            Stop(*task);
            continue;
        }
        if (!IsDue(*task, phase)) continue;
        // A condition may have stopped it.
        if (task->stopped) continue;
        Resume(*task);
    }
    --_walking;
    _inPhase = false;
    Compact();
}

void RoutineRunner::Resume(RoutineTask& task) {
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.root.done()) {
        task.finished = true;
    } else if (!OwnerCanRun(task)) {
        task.stopped = true;
    }
    if (task.finished || task.stopped) Drop(task);
}

void RoutineRunner::Drop(RoutineTask& task) {
    if (task.running || !task.root) return;
    // Destroying the root frame destroys the nested routines it awaits along with it.
    Routine::Handle root = std::exchange(task.root, {});
    task.leaf = {};
    task.wait.condition = nullptr;
    root.destroy();
}

void RoutineRunner::Stop(RoutineTask& task) {
    if (task.stopped || task.finished) return;
    task.stopped = true;
    // A routine that stops itself (or has its object destroyed) from its own code ends at its next
    // wait, when its resume returns.
    Drop(task);
}

template <class Match>
void RoutineRunner::StopWhere(Match&& match) {
    // Freeing a frame runs the destructors of its locals, which may start or stop routines.
    ++_walking;
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineTask> task = _tasks[i];
        if (match(*task)) Stop(*task);
    }
    --_walking;
    Compact();
}

void RoutineRunner::StopAll(const Component& owner) {
    StopWhere([&](const RoutineTask& task) { return task.owner == &owner; });
}

void RoutineRunner::OnGameObjectDeactivated(GameObject& object) {
    StopWhere([&](const RoutineTask& task) { return task.object == &object; });
}

void RoutineRunner::OnGameObjectDestroyed(GameObject& object) {
    OnGameObjectDeactivated(object);
}

void RoutineRunner::OnComponentDestroyed(Component& component) {
    StopAll(component);
}

void RoutineRunner::Compact() {
    if (_walking > 0) return;
    std::erase_if(_tasks, [](const std::shared_ptr<RoutineTask>& task) {
        return (task->stopped || task->finished) && !task->root;
    });
}

std::size_t RoutineRunner::RunningCount() const {
    return std::size_t(std::count_if(_tasks.begin(), _tasks.end(), [](const auto& task) {
        return !task->stopped && !task->finished;
    }));
}

}  // namespace zorvik
