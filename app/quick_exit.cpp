/*
 * Decides whether a quit skips the teardown, and ends the process when it does.
 */
#include "app/quick_exit.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/leak_check.h"

namespace zorvik::quick_exit {

bool IsOn() {
    // An empty value counts as unset; anything but exactly "0" means on.
    if (const char* asked = std::getenv("ZORVIK_QUICK_EXIT"); asked && *asked)
        return std::strcmp(asked, "0") != 0;
    return !leak_check::IsOn();
}

void Now(int status) {
    // _exit does not flush stdio buffers as exit would.
    std::fflush(nullptr);
    ::_exit(status);
}

}  // namespace zorvik::quick_exit
