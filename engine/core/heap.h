#pragma once
// The allocator's side of memory: what it keeps after frees.

namespace zorvik::heap {

// Hands the pages the allocator keeps free (after loading, after a big render) back to the
// system. glibc's allocator otherwise keeps them for later requests; elsewhere it does nothing.
void ReturnFreePages();

}  // namespace zorvik::heap
