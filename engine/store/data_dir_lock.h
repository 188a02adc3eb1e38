#pragma once
// One data directory has one running game: two copies on one save would each write their own
// totals over the other's. A copy takes the data directory's lock before it opens the store and
// holds it until it exits; a second copy finds it taken and stops.
//
// The desktop's lock is an advisory lock on a file in the folder, which the system lets go of
// when the process ends, however it ends: a killed game never leaves a stale lock behind. The
// browser build gives the same interface over its own means (one tab per origin).

#include <memory>
#include <string>

namespace zorvik {

class DataDirLock {
public:
    enum class State {
        Held,
        // Another running copy has it.
        HeldElsewhere,
        // The folder cannot hold a lock (read-only, or a file system without locks): nothing in it
        // can be written either, so two copies cannot overwrite each other's saves.
        NotPossible,
    };

    virtual ~DataDirLock() = default;
    // Takes the lock of `dataDir`, making the folder when needed; held until the object is gone.
    static std::unique_ptr<DataDirLock> Acquire(const std::string& dataDir);

    State GetState() const { return _state; }
    // Held elsewhere: the holder as it described itself ("process 1234"), when known. Not
    // possible: why.
    const std::string& Detail() const { return _detail; }

protected:
    DataDirLock(State state, std::string detail) : _state(state), _detail(std::move(detail)) {}

private:
    State _state;
    std::string _detail;
};

}  // namespace zorvik
