#include "engine/routine/routine.h"

#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/routine/routine_runner.h"

namespace zorvik {

void Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    // A nested routine hands control back to the one awaiting it (unless the routine was stopped
    // meanwhile); a top-level one stops here and its runner frees it. One that ends while its
    // awaiter is still starting it returns there instead, and the awaiter simply goes on. The
    // resume may free this frame: nothing of it is touched afterwards.
    const promise_type& promise = h.promise();
    if (promise.startingInline) return;
    const bool stopped = promise.task && promise.task->MustEnd();
    coro::coroutine_handle<> continuation = promise.continuation;
    if (continuation && !stopped) continuation.resume();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("routine: an exception left a routine; the game does not use exceptions");
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = _handle.promise();
    child.continuation = awaiting;
    child.task = awaiting.promise().task;
    // A routine stopped by its own code runs nothing more, nested routines included.
    if (child.task && child.task->MustEnd()) return true;
    child.startingInline = true;
    _handle.resume();
    child.startingInline = false;
    // Still waiting: it resumes the awaiting routine when it ends. Ended already: the awaiting
    // routine goes on at once, unless the routine was stopped meanwhile.
    if (!_handle.done()) return true;
    return child.task && child.task->MustEnd();
}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<RoutineTask> task = _task.lock();
    return task && !task->stopped && !task->finished;
}

void RoutineHandle::Stop() {
    const std::shared_ptr<RoutineTask> task = _task.lock();
    if (task && task->runner) task->runner->Stop(*task);
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return owner.gameObject.scene.System<RoutineRunner>().Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

void StopAllRoutines(Component& owner) {
    if (RoutineRunner* runner = owner.gameObject.scene.FindSystem<RoutineRunner>())
        runner->StopAll(owner);
}

namespace routine {

bool WaitAwaiter::await_suspend(Routine::Handle awaiting) {
    RoutineTask* task = awaiting.promise().task;
    // A routine that is not run by a runner (never started) has nothing to wait with.
    if (!task || !task->runner) return false;
    return task->runner->Suspend(*task, awaiting, std::move(_wait));
}

}  // namespace routine
}  // namespace zorvik
