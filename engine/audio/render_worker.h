#pragma once
// One background thread that renders long clips, one job at a time in the order they were asked
// for. It starts with the first job. At shutdown every job still queued or running has its cancel
// flag raised and is run to its (quick) end, so nobody waiting on a job waits forever.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zorvik {

class RenderWorker {
public:
    struct Job {
        std::function<void()> run;
        // Raised to ask `run` to stop early.
        std::shared_ptr<std::atomic<bool>> cancel;
    };

    RenderWorker() = default;
    ~RenderWorker();
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    // The process's worker.
    static RenderWorker& Shared();

    void Post(Job job);
    // Cancels everything and joins the thread; later posts run with their cancel flag raised.
    void Shutdown();

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    std::shared_ptr<std::atomic<bool>> _running;  // cancel flag of the job in hand
    std::thread _thread;
    bool _stopping = false;
};

}  // namespace zorvik
