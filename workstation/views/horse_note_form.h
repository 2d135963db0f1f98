// The note window: the note on one horse as plain multi-line text, in a
// window of its own over the main window. Closing it (Escape, the close box)
// asks the note view first; a note that could not be saved keeps the
// window open with its text.
#pragma once

#include <functional>
#include <string>

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace racelens::workstation {

class TNoteForm : public QDialog {
  public:
    explicit TNoteForm(QWidget* owner);

    // Asked with the text (UTF-8) when the window would close; true lets it.
    std::function<bool(const std::string& text)> onClose;

    // Shows caption and text modally until the window closes.
    void Edit(const std::string& caption, const std::string& text);

    QPlainTextEdit& noteEdit() { return *edit_; }

    void reject() override;

  private:
    bool MayClose();

    QLabel* heading_;
    QPlainTextEdit* edit_;
};

}  // namespace racelens::workstation
