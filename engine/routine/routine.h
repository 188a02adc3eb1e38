#pragma once
// Routines: code that runs across frames, written as C++20 coroutines and started on a component.
//
//     Routine Ticker() {            // a member of a component
//         for (;;) {
//             onMainMenuUpdatePerSecond.Raise();
//             co_await routine::WaitRealSeconds(1.0f);
//         }
//     }
//     void OnEnable() override { _ticker = StartRoutine(*this, Ticker()); }
//
//     Routine Roulette() {
//         co_await routine::NextFrame();               // the next frame, after Update
//         co_await routine::EndOfFrame();              // after this frame's rendering
//         co_await routine::WaitSeconds(0.5f);         // game time: a time scale of 0 holds it
//         co_await routine::WaitUntil([this] { return _ready; });
//         co_await routine::WaitWhile([this] { return _busy; });
//         co_await Blink(3);                           // another Routine, run to its end
//     }
//
// Starting a routine runs it at once up to its first co_await. It stops for good (its frame freed,
// none of its code run again) when stopped through its handle or StopAllRoutines, or when its
// component's object is deactivated or destroyed, or the component itself is destroyed. Disabling
// the component alone does not stop it. Waiting routines resume in FramePhase::AfterUpdate (the end
// of the frame ones in FramePhase::EndOfFrame), never in the frame they began waiting in.

#include <functional>
#include <memory>
#include <utility>

#include "engine/routine/coroutine_compat.h"

namespace zorvik {

class Component;
class RoutineRunner;
struct RoutineTask;

// The return type of a routine. It owns the coroutine until it is started or awaited.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> continuation;  // the routine awaiting this one
        bool startingInline = false;            // being run by its awaiter's co_await right now

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it (at once, up to its first wait) and resumes the awaiting one when
    // it ends. Control passes by plain resumes, never by returning a handle from await_suspend:
    // that form needs tail calls, which the WebAssembly toolchain cannot be trusted with.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    // Gives up the coroutine (to the runner).
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

// A started routine, as its starter sees it. Safe to keep after the routine ended or its scene
// went.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : _task(std::move(task)) {}

    bool IsRunning() const;
    // Stops it for good; nothing if it already ended.
    void Stop();
    explicit operator bool() const { return !_task.expired(); }

private:
    std::weak_ptr<RoutineTask> _task;
};

// Starts `routine` on `owner` and runs it up to its first wait. An owner that is inactive or being
// destroyed cannot run routines: the routine is dropped (with a warning) and the handle is empty.
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle& handle);
void StopAllRoutines(Component& owner);

namespace routine {

// What a routine is waiting for; the awaitables below fill it in.
enum class WaitKind : unsigned char { NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition };

struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
    bool until = true;  // resume when the condition is true (false: while it is true, keep waiting)
};

// The awaitable for all waits.
class WaitAwaiter {
public:
    explicit WaitAwaiter(Wait wait) : _wait(std::move(wait)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}

private:
    Wait _wait;
};

namespace detail {
inline WaitAwaiter MakeWait(WaitKind kind, double seconds = 0,
                            std::function<bool()> condition = nullptr, bool until = true) {
    Wait wait;
    wait.kind = kind;
    wait.seconds = seconds;
    wait.condition = std::move(condition);
    wait.until = until;
    return WaitAwaiter(std::move(wait));
}
}  // namespace detail

// Resumes in the next frame, after the components' Update.
inline WaitAwaiter NextFrame() {
    return detail::MakeWait(WaitKind::NextFrame);
}
// Resumes at the end of this frame (after rendering), or of the next one if already there.
inline WaitAwaiter EndOfFrame() {
    return detail::MakeWait(WaitKind::EndOfFrame);
}
// Resumes on the first frame at least `seconds` of game time later.
inline WaitAwaiter WaitSeconds(float seconds) {
    return detail::MakeWait(WaitKind::GameSeconds, seconds);
}
// Real time: a time scale of 0 does not hold it.
inline WaitAwaiter WaitRealSeconds(float seconds) {
    return detail::MakeWait(WaitKind::RealSeconds, seconds);
}
// Checked once per frame from the next frame on, after Update.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return detail::MakeWait(WaitKind::Condition, 0, std::move(condition), true);
}
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return detail::MakeWait(WaitKind::Condition, 0, std::move(condition), false);
}

}  // namespace routine
}  // namespace zorvik
