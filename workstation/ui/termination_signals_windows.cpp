// Windows sends no SIGTERM or SIGHUP: a logout or an end task comes to the
// main window as a close of its own, so nothing is watched here.
#include <QSocketNotifier>

#include "ui/termination_signals.h"

namespace racelens::workstation {

TerminationSignals::TerminationSignals(std::function<void()> close) : close_(std::move(close)) {}

TerminationSignals::~TerminationSignals() = default;

}  // namespace racelens::workstation
