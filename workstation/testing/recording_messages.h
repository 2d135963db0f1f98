// Test support: a Messages that keeps what it was told instead of showing it.
#pragma once

#include <string>
#include <vector>

#include "core/messages.h"

namespace racelens::workstation::testing {

class RecordingMessages : public Messages {
  public:
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    void Message(const std::string& text) override { messages.push_back(text); }
    void Error(const std::string& text) override { errors.push_back(text); }
};

}  // namespace racelens::workstation::testing
