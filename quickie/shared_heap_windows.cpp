#include "shared_heap.h"

namespace racelens::quickie {

// The process heap is shared by its threads already.
void ShareOneHeap() {}

}  // namespace racelens::quickie
