#include "thread_memory.h"

#include <malloc.h>
#include <pthread.h>

namespace racelens::quickie {

namespace {

constexpr size_t kStackBytes = 256 * 1024;

}  // namespace

void SetUpThreadMemory() {
    // Advice only: without either the threads work as well.
#ifdef M_ARENA_MAX
    (void)mallopt(M_ARENA_MAX, 1);
#endif
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    if (pthread_attr_setstacksize(&attributes, kStackBytes) == 0)
        (void)pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

}  // namespace racelens::quickie
