/*
 * Asks glibc to release free heap memory, keeping no spare padding.
 */
#include "engine/core/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zorvik::heap {

void ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace zorvik::heap
