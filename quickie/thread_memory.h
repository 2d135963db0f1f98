// How Quickie's threads take memory: called first thing, before any other
// thread starts.
#pragma once

namespace racelens::quickie {

// One heap for all threads, where the C library would give each thread its
// own: a thread's own heap grows a page or two at a time, and each step
// changes the process's memory map, which holds up every other thread's
// page faults (the loaders' while they fill the files' memory) for the
// moment it takes. And small stacks for the threads started later, which
// need little: a list's lookups and loaders then take little address space
// where it is limited, and leave it to the files.
void SetUpThreadMemory();

}  // namespace racelens::quickie
