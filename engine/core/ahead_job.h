#pragma once
// Work handed to a worker ahead of its need, whose result whoever needs it first makes: the
// worker when it got there, else the caller, who waits only when the worker is at it. A result
// can thus be asked for at any time and is never made twice.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

namespace zorvik {

template <class T>
class AheadJob {
public:
    explicit AheadJob(std::function<T()> make) : _make(std::move(make)) {}

    // Makes the result unless someone already began; true when this call made it.
    bool Run() {
        int expected = kQueued;
        if (!_state.compare_exchange_strong(expected, kRunning)) return false;
        T made = _make();
        {
            std::lock_guard lock(_mutex);
            _result = std::move(made);
            _state = kDone;
        }
        _done.notify_all();
        return true;
    }
    bool IsDone() const { return _state == kDone; }
    // The result: made here if nobody began it (then `madeHere` is set), waited for if it is
    // being made.
    const T& Finish(bool* madeHere = nullptr) {
        const bool here = Run();
        if (madeHere) *madeHere = here;
        std::unique_lock lock(_mutex);
        _done.wait(lock, [this] { return _state == kDone; });
        return _result;
    }

private:
    static constexpr int kQueued = 0, kRunning = 1, kDone = 2;
    std::function<T()> _make;
    std::atomic<int> _state{kQueued};
    std::mutex _mutex;
    std::condition_variable _done;
    T _result{};
};

}  // namespace zorvik
