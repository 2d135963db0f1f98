// How the workstation tells the user something: plain messages (an OK box),
// errors, and questions answered yes or no. Tests put a recorder in place of
// the message boxes.
#pragma once

#include <string>

namespace racelens::workstation {

class Messages {
  public:
    virtual ~Messages() = default;
    virtual void Message(const std::string& text) = 0;
    virtual void Error(const std::string& text) = 0;
    // True when the user answers yes; no is the default answer.
    virtual bool Ask(const std::string& question) = 0;
};

}  // namespace racelens::workstation
