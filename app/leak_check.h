#pragma once
// The debug build's leak check in the windowed game. The GL driver keeps what it allocates until
// the process ends and is unloaded before the check at exit: its blocks then look lost and cannot
// even be named, and its thread-local storage is gone from under the check. So the windowed game
// checks for leaks itself while the driver is still loaded, after its own objects are gone.

namespace zorvik::leak_check {

// Allocations on this thread are not checked while it lives (the driver's, while a window is up).
class IgnoreOnThisThread {
public:
    IgnoreOnThisThread();
    ~IgnoreOnThisThread();
    IgnoreOnThisThread(const IgnoreOnThisThread&) = delete;
    IgnoreOnThisThread& operator=(const IgnoreOnThisThread&) = delete;
};

// Whether this build checks for leaks.
bool IsOn();

// Checks for leaks now, ending the process with the report when there are any; the check at exit
// then does not run. Nothing in builds without the leak checker.
void RunNow();

}  // namespace zorvik::leak_check
