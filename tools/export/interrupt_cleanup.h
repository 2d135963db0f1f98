// Removes the export's temporary file when the program is interrupted or
// terminated (SIGINT, SIGTERM, SIGHUP), then ends it by that signal as if
// nothing had been caught. A write beyond the file size limit fails with an
// error instead of ending the program (SIGXFSZ is ignored), so that it is
// reported and cleaned up like a full disk.
//
// One temporary file at a time, held in a fixed buffer: the handler may only
// use calls that are safe in a signal handler.
#pragma once

#include <signal.h>

#include <string>

namespace racelens::exporter {

// Installs the handlers; called once at start.
void InstallInterruptCleanup();

// Signals stay blocked while a guard lives, so that a file is created and
// registered (or renamed and forgotten) without an interrupt in between.
class InterruptGuard {
  public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

  private:
    sigset_t before_;
};

// The file an interrupt removes; false when the path is too long to hold
// (the caller then keeps no such file).
bool RemoveOnInterrupt(const std::string& path);
// Nothing to remove any more.
void ForgetOnInterrupt();

}  // namespace racelens::exporter
