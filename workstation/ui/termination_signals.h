// SIGTERM and SIGHUP (a desktop logout, a closed terminal) as a close of
// the main window, so that they save what a close saves instead of ending
// the program where it stands. The handler only writes a byte to a pipe;
// the event loop reads it and runs the close.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

namespace racelens::workstation {

class TerminationSignals : public QObject {
  public:
    // close runs in the event loop after each signal. One instance at a time.
    explicit TerminationSignals(std::function<void()> close);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

  private:
    std::function<void()> close_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace racelens::workstation
