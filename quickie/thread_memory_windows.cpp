#include "thread_memory.h"

namespace racelens::quickie {

// The process heap is shared by its threads already, and a thread's stack
// takes its memory as it grows.
void SetUpThreadMemory() {}

}  // namespace racelens::quickie
