// The resource lists: F10's condition books (the PDF files of the resources
// folder) and F9's web links.
#pragma once

#include "views/view_context.h"

namespace racelens::workstation {

class TPDFbooks;
class TWebLinkForm;

class ResourceLists {
  public:
    explicit ResourceLists(const ViewContext& context);

  private:
    [[maybe_unused]] TPDFbooks* books_;
    [[maybe_unused]] TWebLinkForm* webLinks_;
};

}  // namespace racelens::workstation
