/*
 * Keeps one path in static storage for a signal handler to unlink, with gArmed telling whether it
 * counts. Once the handlers are installed, OutputFile registers its temporary file under an
 * InterruptGuard, and forgets it under another when the file is renamed or removed.
 */
#include "interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>

namespace racelens::exporter {

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

char gPath[PATH_MAX];
volatile std::sig_atomic_t gArmed = 0;

// The signal is blocked while its own handler runs, so raise leaves it pending and the default
// action ends the program on return.
void OnInterrupt(int signal) {
    if (gArmed) ::unlink(gPath);
    // Ended by the same signal: the parent sees what ended the program.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

sigset_t InterruptSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kInterrupts)
        sigaddset(&set, signal);
    return set;
}

}  // namespace

void InstallInterruptCleanup() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_mask = InterruptSet();
    for (int signal : kInterrupts) {
        // A signal ignored when the program started (nohup) stays ignored.
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        if (before.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}

InterruptGuard::InterruptGuard() {
    const sigset_t set = InterruptSet();
    ::sigprocmask(SIG_BLOCK, &set, &before_);
}

// Restores the mask found at the start instead of unblocking, so guards can nest, as when
// OutputFile's constructor calls Remove.
InterruptGuard::~InterruptGuard() {
    ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

bool RemoveOnInterrupt(const std::string& path) {
    // The terminating null needs the buffer's last byte: PATH_MAX - 1 characters just fit.
    if (path.size() >= sizeof gPath) return false;
    gArmed = 0;
    std::memcpy(gPath, path.c_str(), path.size() + 1);
    gArmed = 1;
    return true;
}

void ForgetOnInterrupt() {
    gArmed = 0;
}

}  // namespace racelens::exporter
