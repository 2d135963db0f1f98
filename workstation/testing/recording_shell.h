// Test support: a Shell that keeps what it was asked to open instead of
// opening it, and can refuse.
#pragma once

#include <string>
#include <vector>

#include "core/shell.h"

namespace racelens::workstation::testing {

class RecordingShell : public Shell {
  public:
    std::vector<std::string> documents;
    std::vector<std::string> webPages;
    // What the shell answers: false as if no program could open it.
    bool opens = true;

    bool OpenDocument(const std::string& path) override {
        documents.push_back(path);
        return opens;
    }
    bool OpenWebPage(const std::string& address) override {
        webPages.push_back(address);
        return opens;
    }
};

}  // namespace racelens::workstation::testing
