// The resource lists: F10's condition books (the PDF files of the resources
// folder) and F9's web links, each opened with the desktop.
#pragma once

#include "core/desktop.h"
#include "views/view_context.h"

namespace racelens::workstation {

class TPDFbooks;
class TWebLinkForm;

class ResourceLists {
  public:
    static constexpr int kCloseAfterUpdateMs = 3000;

    ResourceLists(const ViewContext& context, Desktop& desktop);

    TPDFbooks& books() { return *books_; }
    TWebLinkForm& webLinks() { return *webLinks_; }

    void OpenConditionBook();
    void OpenWebLink();

  private:
    const Folders& folders_;
    Messages& messages_;
    QWidget* owner_;
    Desktop& desktop_;
    TPDFbooks* books_;
    TWebLinkForm* webLinks_;
};

}  // namespace racelens::workstation
