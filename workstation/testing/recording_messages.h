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
    std::vector<std::string> questions;
    // The answers to the questions, in order; no once they run out.
    std::vector<bool> answers;
    void Message(const std::string& text) override { messages.push_back(text); }
    void Error(const std::string& text) override { errors.push_back(text); }
    bool Ask(const std::string& question) override {
        const size_t asked = questions.size();
        questions.push_back(question);
        return asked < answers.size() && answers[asked];
    }
};

}  // namespace racelens::workstation::testing
