// Test support: a Glass that keeps what it was asked instead of showing it.
#pragma once

#include <string>
#include <vector>

#include "core/glass.h"

namespace racelens::workstation::testing {

class RecordingGlass : public Glass {
  public:
    std::vector<std::string> calls;
    void SetColours(const PaneColours&) override { calls.push_back("SetColours"); }
    void AppendScreen() override { calls.push_back("AppendScreen"); }
    void ReplaceWithScreen() override { calls.push_back("ReplaceWithScreen"); }
    void LookUpName(const std::string& name) override { calls.push_back("LookUpName:" + name); }
};

}  // namespace racelens::workstation::testing
