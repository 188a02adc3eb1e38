#pragma once
// One background thread that makes sound: it renders clips, one job at a time in the order they
// were asked for, and between jobs it keeps every attached task (a stream's ring, a cache being
// written) topped up, a slice at a time. It starts with the first job or task. At shutdown every
// job still queued or running has its cancel flag raised and is run to its (quick) end, so nobody
// waiting on a job waits forever.
//
// A WebAssembly build without threads has no thread to hand work to: the page calls RunFor every
// frame, which runs what is due within a small budget.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvik {

class RenderWorker {
public:
    using Clock = std::chrono::steady_clock;

    struct Job {
        std::function<void()> run;
        // Raised to ask `run` to stop early.
        std::shared_ptr<std::atomic<bool>> cancel;
    };

    // Work done in slices for as long as it lives.
    class Task {
    public:
        enum class Progress { Idle, Busy, Finished };
        virtual ~Task() = default;
        // Works until `until` at most. Busy: more to do at once; Idle: nothing until later;
        // Finished: never again.
        virtual Progress Pump(Clock::time_point until) = 0;
    };

    // How long one task may work before the others get their turn, and how often the worker
    // looks again when every task is idle: a stream's ring holds several times that, and the
    // fewer the wake-ups the less an idle game costs.
    static constexpr std::chrono::milliseconds kSlice{4};
    static constexpr std::chrono::milliseconds kInterval{250};

    RenderWorker() = default;
    ~RenderWorker();
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    // The process's worker.
    static RenderWorker& Shared();
    static constexpr bool HasThread();

    void Post(Job job);
    // Pumps `task` until it finishes or nobody else holds it any more.
    void Attach(std::weak_ptr<Task> task);
    // Cancels everything and joins the thread; later posts run with their cancel flag raised.
    void Shutdown();

    // Without a thread: runs queued jobs and pumps the tasks for about `budget`. With one it does
    // nothing (the thread does it).
    void RunFor(std::chrono::microseconds budget);
    // Returns once the queue is empty and every task is idle or finished (tests and tools).
    void Settle();

private:
    void Loop();
    void Start();
    // Runs the job at the head of the queue, if any, with `lock` released meanwhile; false when
    // the queue was empty.
    bool RunNextJob(std::unique_lock<std::mutex>& lock);
    // One round over the tasks; true when one of them is busy.
    bool PumpTasks(Clock::time_point until);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _settled;
    std::deque<Job> _queue;
    std::vector<std::weak_ptr<Task>> _tasks;
    std::shared_ptr<std::atomic<bool>> _running;  // cancel flag of the job in hand
    std::thread _thread;
    bool _stopping = false;
    std::uint64_t _rounds = 0;     // rounds over the tasks begun
    std::uint64_t _idleRound = 0;  // the last round that found nothing to do
};

constexpr bool RenderWorker::HasThread() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

}  // namespace zorvik
