#include "views/horse_note_form.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/control_name.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 360;

}  // namespace

TNoteForm::TNoteForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      edit_(new QPlainTextEdit(this)) {
    NameControl(*this, "NoteForm");
    resize(kWidth, kHeight);
    NameControl(*edit_, "NoteEdit");
    edit_->setAccessibleName("Note");
    edit_->setFont(ConsoleFont(16));
    edit_->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(edit_);
}

void TNoteForm::Edit(const std::string& caption, const std::string& text) {
    setWindowTitle(PaneText(caption));
    setAccessibleName(PaneText(caption));
    edit_->setPlainText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    edit_->moveCursor(QTextCursor::End);
    edit_->setFocus(Qt::OtherFocusReason);
    exec();
}

bool TNoteForm::MayClose() {
    if (!onClose) return true;
    const QByteArray text = edit_->toPlainText().toUtf8();
    return onClose(std::string(text.constData(), static_cast<size_t>(text.size())));
}

void TNoteForm::reject() {
    // Escape, and the close box, which the dialog hands here and which
    // stays open while the window does.
    if (MayClose()) QDialog::reject();
}

}  // namespace racelens::workstation
