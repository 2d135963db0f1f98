#include "shared_heap.h"

#include <malloc.h>

namespace racelens::quickie {

void ShareOneHeap() {
#ifdef M_ARENA_MAX
    // Advice only: the threads keep working on heaps of their own without it.
    (void)mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace racelens::quickie
