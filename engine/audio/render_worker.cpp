#include "engine/audio/render_worker.h"

namespace zorvik {

RenderWorker::~RenderWorker() {
    Shutdown();
}

RenderWorker& RenderWorker::Shared() {
    static RenderWorker worker;
    return worker;
}

namespace {
// A WebAssembly build without threads has no thread to hand jobs to: they run where they are
// posted, so a long clip costs the frame that first plays it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

void RenderWorker::Post(Job job) {
    if (!kThreads) {
        if (job.run) job.run();
        return;
    }
    std::unique_lock lock(_mutex);
    if (_stopping) {
        lock.unlock();
        if (job.cancel) job.cancel->store(true);
        if (job.run) job.run();
        return;
    }
    _queue.push_back(std::move(job));
    if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
    _wake.notify_one();
}

void RenderWorker::Shutdown() {
    std::thread thread;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        if (_running) _running->store(true);
        for (Job& job : _queue)
            if (job.cancel) job.cancel->store(true);
        thread = std::move(_thread);
        _wake.notify_all();
    }
    if (thread.joinable()) thread.join();
}

void RenderWorker::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) return;
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _running = job.cancel;
        if (_stopping && job.cancel) job.cancel->store(true);
        lock.unlock();
        if (job.run) job.run();
        lock.lock();
        _running.reset();
    }
}

}  // namespace zorvik
