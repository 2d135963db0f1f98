// The web-link window: the data service's update page and two racing
// sites' pages, to open one. The selection stays from one showing to the
// next; at the first none is selected.
#pragma once

#include <QDialog>

namespace racelens::workstation {

class ChoiceList;

class TWebLinkForm : public QDialog {
  public:
    explicit TWebLinkForm(QWidget* owner);

    // The selected entry; -1 when none is.
    int ChosenEntry() const;

    ChoiceList& webList() { return *webList_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ChoiceList* webList_;
};

}  // namespace racelens::workstation
