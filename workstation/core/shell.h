// The desktop shell's open operation on what the workstation hands it:
// condition books with their PDF viewer, web pages with the browser. Nothing is ever run
// through a command line. Tests put a recorder in its place.
#pragma once

#include <string>

namespace racelens::workstation {

class Shell {
  public:
    virtual ~Shell() = default;
    // A local file, by its full path; false when the shell cannot open it.
    virtual bool OpenDocument(const std::string& path) = 0;
    // A web address; false when the shell cannot open it.
    virtual bool OpenWebPage(const std::string& address) = 0;
};

}  // namespace racelens::workstation
