#pragma once
// A modal dialog of the desktop runs its own event loop and answers nothing else until it is
// closed, not even a quit signal. Run in a child process of its own, it can be ended from here:
// the parent waits, asking several times a second whether to give up, and then ends the child
// and whatever the child started (the dialog library may fork again).

#include <functional>

namespace zorvik {

struct DialogProcess {
    enum class End {
        Exited,     // `status` is what the work returned
        Stopped,    // the wait was given up and the child ended
        NotStarted  // no child could be made: nothing ran
    };
    End end = End::NotStarted;
    int status = 0;

    // Runs `work` in a child process (its exit status is what `work` returns) and waits for it;
    // `giveUp` is asked while it waits.
    static DialogProcess Run(const std::function<int()>& work, const std::function<bool()>& giveUp);
};

}  // namespace zorvik
