#include "views/horse_note_form.h"

#include <QLabel>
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
      heading_(new QLabel(this)),
      edit_(new QPlainTextEdit(this)) {
    NameControl(*this, "NoteForm");
    resize(kWidth, kHeight);
    // The caption again inside the window, where a desktop without title
    // bars still shows it, with how the note is kept.
    NameControl(*heading_, "NoteHeading");
    heading_->setFont(ConsoleFont(16, true));
    auto* hint = new QLabel("Saved when this window closes (Escape)", this);
    NameControl(*hint, "NoteHint");
    hint->setFont(ConsoleFont(13));
    NameControl(*edit_, "NoteEdit", "Note");
    edit_->setFont(ConsoleFont(16));
    edit_->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(heading_);
    layout->addWidget(edit_);
    layout->addWidget(hint);
}

void TNoteForm::Edit(const std::string& caption, const std::string& text) {
    setWindowTitle(PaneText(caption));
    heading_->setText(PaneText(caption));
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
