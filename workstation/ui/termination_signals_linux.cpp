/*
 * Turns a signal into a callback run by the event loop: the handler writes a byte to one end of a
 * socket pair, and a notifier on the other end drains it and calls close_. The handler takes no
 * object, so the descriptors are file-wide, which is why a second instance would overwrite them.
 */
#include "ui/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <QSocketNotifier>

namespace racelens::workstation {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The pipe's two ends: the handler writes, the event loop reads.
int ends[2] = {-1, -1};
struct sigaction before[2];

void OnSignal(int) {
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a close to come.
    [[maybe_unused]] const ssize_t written = ::write(ends[0], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> close) : close_(std::move(close)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(ends[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Drains all waiting bytes, so signals that arrived together cause one close.
        while (::read(ends[1], bytes, sizeof bytes) > 0) {
        }
        if (close_) close_();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &before[i]);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    // Handlers go back first, so no signal writes to a closed descriptor.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &before[i], nullptr);
    notifier_.reset();
    ::close(ends[0]);
    ::close(ends[1]);
    ends[0] = ends[1] = -1;
}

}  // namespace racelens::workstation
