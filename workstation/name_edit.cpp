/*
 * Implements the entry field as a line edit that offers every key press and focus change to its
 * owner before or after its own handling. A key goes to NameKeyDown, then its characters go to
 * NameCharacter, and only what passes reaches QLineEdit. Once owner_ is null the field behaves as
 * a plain line edit.
 */
#include "name_edit.h"

#include <QKeyEvent>
#include <QProxyStyle>
#include <QValidator>

#include "key_events.h"

namespace racelens::workstation {

namespace {

// Pasted text is forced to upper case as typed text is.
class UpperCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    // Rewrites the input in place and accepts it, so nothing is refused: "ab" becomes "AB".
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// The field's wide caret.
class CaretStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) return NameEdit::kCaretWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

NameEdit::NameEdit(NameEditOwner& owner, QWidget* parent) : QLineEdit(parent), owner_(&owner) {
    setMaxLength(kMaxLength);
    setValidator(new UpperCaseValidator(this));
    auto* style = new CaretStyle;
    // setStyle does not take ownership, so the field is made the style's parent.
    style->setParent(this);
    setStyle(style);
}

bool NameEdit::event(QEvent* event) {
    // Caught here because QWidget::event would use Tab to move the focus before keyPressEvent saw
    // it.
    if (event->type() == QEvent::KeyPress && owner_ != nullptr) {
        KeyPress(static_cast<QKeyEvent&>(*event));
        return true;
    }
    return QLineEdit::event(event);
}

void NameEdit::KeyPress(QKeyEvent& event) {
    if (owner_->NameKeyDown(VirtualKeyOf(event))) return;
    const QString text = event.text();
    if (text.isEmpty()) {
        QLineEdit::keyPressEvent(&event);
        return;
    }
    // Each character through the filter; the field takes what passes.
    QString passed;
    for (char32_t c : text.toUcs4()) {
        if (owner_->NameCharacter(c)) passed += QString::fromUcs4(&c, 1);
    }
    if (passed.isEmpty()) return;
    // Key and modifiers are kept so that editing keys still work: Backspace passes as character 8
    // and QLineEdit recognises it by its key.
    QKeyEvent filtered(QEvent::KeyPress, event.key(), event.modifiers(), passed,
                       event.isAutoRepeat());
    QLineEdit::keyPressEvent(&filtered);
}

void NameEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (owner_ != nullptr) owner_->NameFocusIn(event->reason());
}

void NameEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (owner_ != nullptr) owner_->NameFocusOut(event->reason());
}

}  // namespace racelens::workstation
