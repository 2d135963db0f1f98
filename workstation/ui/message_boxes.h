// Messages shown in message boxes, the way the running program tells the user.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/messages.h"

namespace racelens::workstation {

class MessageBoxes : public Messages {
  public:
    // Texts are in the local 8-bit encoding, as file names and the system's
    // messages come.
    void Message(const std::string& text) override;
    void Error(const std::string& text) override;
    bool Ask(const std::string& question) override;

    // The window the boxes stand over; none before the main window exists.
    void SetOwner(QWidget* owner) { owner_ = owner; }

  private:
    QPointer<QWidget> owner_;
};

}  // namespace racelens::workstation
