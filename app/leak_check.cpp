#include "app/leak_check.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define ZORVIK_LEAK_CHECKS 1
#endif

namespace zorvik::leak_check {

IgnoreOnThisThread::IgnoreOnThisThread() {
#ifdef ZORVIK_LEAK_CHECKS
    __lsan_disable();
#endif
}

IgnoreOnThisThread::~IgnoreOnThisThread() {
#ifdef ZORVIK_LEAK_CHECKS
    __lsan_enable();
#endif
}

bool IsOn() {
#ifdef ZORVIK_LEAK_CHECKS
    return true;
#else
    return false;
#endif
}

void RunNow() {
#ifdef ZORVIK_LEAK_CHECKS
    __lsan_do_leak_check();
#endif
}

}  // namespace zorvik::leak_check

#ifdef ZORVIK_LEAK_CHECKS
// What the GL driver and the window system keep until the process ends is not ours; checked while
// they are loaded, their blocks can be named.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libLLVM\nleak:libSDL2\n"
           "leak:libdrm\nleak:libglapi\nleak:libGLdispatch\nleak:libX11\nleak:libxcb\n";
}
#endif
