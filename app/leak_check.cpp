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

void RunNow() {
#ifdef ZORVIK_LEAK_CHECKS
    __lsan_do_leak_check();
#endif
}

}  // namespace zorvik::leak_check
