// The window F4 opens: the keys of the main window and the marks of the
// past performances and the race chart, as the core's guide tells them, in
// the pane's own colours and letters. Escape closes it.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace racelens::workstation {

class TScreenGuideForm : public QDialog {
  public:
    explicit TScreenGuideForm(QWidget* owner);

    QPlainTextEdit& guideText() { return *text_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPlainTextEdit* text_;
};

}  // namespace racelens::workstation
