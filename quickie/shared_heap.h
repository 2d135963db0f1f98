// The heap that Quickie's threads allocate from.
#pragma once

namespace racelens::quickie {

// One heap for all threads, where the C library would give each thread its
// own: called first thing, before any other thread starts. A thread's own
// heap grows a page or two at a time, and each step changes the process's
// memory map, which holds up every other thread's page faults (the loaders'
// while they fill the files' memory) for the moment it takes.
void ShareOneHeap();

}  // namespace racelens::quickie
