/*
 * Runs queued jobs in order and, between them, gives the attached tasks rounds of pumping, on one
 * thread or, where there is none, inside RunFor and Settle. `_mutex` guards the queue, the task
 * list and the round counters, and it is let go while a job or a task works, so either may post or
 * attach more. Shutdown raises the cancel flags, joins the thread and runs what is left on the
 * caller's thread.
 */
#include "engine/audio/render_worker.h"

#include <algorithm>

namespace zorvik {

RenderWorker::~RenderWorker() {
    Shutdown();
}

RenderWorker& RenderWorker::Shared() {
    static RenderWorker worker;
    return worker;
}

// Called with `_mutex` held.
void RenderWorker::Start() {
    // The thread is made on first use, and not again once stopping has begun.
    if (HasThread() && !_thread.joinable() && !_stopping) _thread = std::thread([this] { Loop(); });
    _wake.notify_one();
}

void RenderWorker::Post(Job job) {
    std::unique_lock lock(_mutex);
    if (_stopping) {
        // Unlocked first, because the job runs right here on the poster's thread and may itself
        // call Post, which takes the same mutex.
        lock.unlock();
        if (job.cancel) job.cancel->store(true);
        if (job.run) job.run();
        return;
    }
    _queue.push_back(std::move(job));
    Start();
}

void RenderWorker::Attach(std::weak_ptr<Task> task) {
    std::lock_guard lock(_mutex);
    _tasks.push_back(std::move(task));
    Start();
}

void RenderWorker::Shutdown() {
    std::thread thread;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        if (_running) _running->store(true);
        for (Job& job : _queue)
            if (job.cancel) job.cancel->store(true);
        // Taken out under the lock but joined outside it: Loop needs the mutex to see `_stopping`
        // and return. A second Shutdown finds no joinable thread and skips the join.
        thread = std::move(_thread);
        _wake.notify_all();
    }
    if (thread.joinable()) thread.join();
    // Without a thread (or once it is gone) what is left runs here, cancelled above.
    std::unique_lock lock(_mutex);
    while (RunNextJob(lock)) {
    }
    _tasks.clear();
    _settled.notify_all();
}

// Called without `_mutex` held.
bool RenderWorker::PumpTasks(Clock::time_point until) {
    // Strong references keep each task alive through its Pump, which runs unlocked, and keep the
    // addresses in `finished` valid for the comparison below.
    std::vector<std::shared_ptr<Task>> tasks;
    {
        std::lock_guard lock(_mutex);
        std::erase_if(_tasks, [](const std::weak_ptr<Task>& task) { return task.expired(); });
        for (const auto& task : _tasks)
            if (auto held = task.lock()) tasks.push_back(std::move(held));
    }
    bool busy = false;
    std::vector<Task*> finished;
    for (const auto& task : tasks) {
        const auto slice = std::min(until, Clock::now() + kSlice);
        switch (task->Pump(slice)) {
            case Task::Progress::Busy:
                busy = true;
                break;
            case Task::Progress::Finished:
                finished.push_back(task.get());
                break;
            case Task::Progress::Idle:
                break;
        }
    }
    if (!finished.empty()) {
        std::lock_guard lock(_mutex);
        std::erase_if(_tasks, [&](const std::weak_ptr<Task>& task) {
            const auto held = task.lock();
            return !held ||
                   std::find(finished.begin(), finished.end(), held.get()) != finished.end();
        });
    }
    return busy;
}

void RenderWorker::Loop() {
    std::unique_lock lock(_mutex);
    bool busy = false;
    for (;;) {
        if (!busy && _queue.empty() && !_stopping) {
            if (_tasks.empty()) {
                _wake.wait(lock);
            } else {
                _wake.wait_for(lock, kInterval);
            }
        }
        if (_stopping) return;
        // After the last job a round follows, which tells Settle the worker is idle: a wake-up
        // sent while a job ran would otherwise be lost and Settle wait for ever.
        if (RunNextJob(lock) && !_queue.empty()) continue;
        // Numbered before the tasks are pumped, so that a waiter can tell a round begun after its
        // call from one already under way.
        const std::uint64_t round = ++_rounds;
        lock.unlock();
        busy = PumpTasks(Clock::now() + kSlice);
        lock.lock();
        if (!busy && _queue.empty()) {
            _idleRound = round;
            _settled.notify_all();
        }
    }
}

bool RenderWorker::RunNextJob(std::unique_lock<std::mutex>& lock) {
    if (_queue.empty()) return false;
    Job job = std::move(_queue.front());
    _queue.pop_front();
    // The job has left the queue, so this is how Shutdown reaches its flag.
    _running = job.cancel;
    lock.unlock();
    if (job.run) job.run();
    lock.lock();
    _running.reset();
    return true;
}

void RenderWorker::RunFor(std::chrono::microseconds budget) {
    if (HasThread()) return;
    const auto until = Clock::now() + budget;
    std::unique_lock lock(_mutex);
    // A job is run whole: at most one a call, and then nothing else.
    if (RunNextJob(lock)) return;
    lock.unlock();
    while (PumpTasks(until) && Clock::now() < until) {
    }
}

void RenderWorker::Settle() {
    std::unique_lock lock(_mutex);
    // With no thread to wait for, the caller does the work itself until a whole round reports
    // nothing busy.
    if (!HasThread() || !_thread.joinable()) {
        for (;;) {
            while (RunNextJob(lock)) {
            }
            lock.unlock();
            if (!PumpTasks(Clock::now() + kSlice)) return;
            lock.lock();
        }
    }
    // A round under way may have missed a task attached just now. If `_rounds` is 7, an idle round
    // 7 does not count and round 8 or later is awaited.
    const std::uint64_t after = _rounds;
    _wake.notify_one();
    _settled.wait(lock, [&] { return _stopping || _idleRound > after; });
}

}  // namespace zorvik
