// The desktop shell as Qt reaches it: documents and web pages open with the
// programs the user's desktop chose for them.
#pragma once

#include "core/shell.h"

namespace racelens::workstation {

class QtShell : public Shell {
  public:
    // Paths and addresses are in the local 8-bit encoding, as file names come.
    bool OpenDocument(const std::string& path) override;
    bool OpenWebPage(const std::string& address) override;
};

}  // namespace racelens::workstation
