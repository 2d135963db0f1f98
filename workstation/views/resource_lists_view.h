// The resource lists: F10's condition books (the PDF files of the resources
// folder) and F9's web links, each opened with the shell.
#pragma once

#include "core/shell.h"
#include "views/view_context.h"

namespace racelens::workstation {

class TPDFbooks;
class TWebLinkForm;

class ResourceListsView {
  public:
    static constexpr int kCloseAfterUpdateMs = 3000;

    ResourceListsView(const ViewContext& context, Shell& shell);

    TPDFbooks& books() { return *books_; }
    TWebLinkForm& webLinks() { return *webLinks_; }

    void OpenConditionBook();
    void OpenWebLink();

  private:
    const Folders& folders_;
    Messages& messages_;
    QWidget* owner_;
    Shell& shell_;
    TPDFbooks* books_;
    TWebLinkForm* webLinks_;
    bool toldSettingsFolder_ = false;
};

}  // namespace racelens::workstation
