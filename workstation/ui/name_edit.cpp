/*
 * Filters text on its way into a line edit, by a different path for each source. Key presses are
 * caught in event() and go character by character through the owner, while input method commits
 * and drops go through NameCharacters. Each path then hands QLineEdit a rebuilt event, so the base
 * class still does the editing. The validator upper-cases whatever arrives, pasted text included.
 */
#include "ui/name_edit.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QProxyStyle>
#include <QValidator>

#include "core/name_filter.h"

namespace racelens::workstation {

namespace {

// Pasted text is forced to upper case as typed text is.
class UpperCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    // Never refuses input: QLineEdit takes over the changed string, so lower case is rewritten
    // rather than rejected.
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

// The characters of text that a name may hold, upper-cased; text that does
// not come from a key (an input method's, a drop's) runs no key's action.
QString NameCharacters(const QString& text) {
    QString kept;
    for (char32_t c : text.toUcs4()) {
        const FilteredCharacter filtered = FilterCharacter(c);
        // The test for 32 drops control characters even when the filter passes them: a backspace
        // (8) in dropped text must not end up in the name.
        if (filtered.action == CharacterAction::kPass && filtered.character >= 32)
            kept += QString::fromUcs4(&filtered.character, 1);
    }
    return kept;
}

}  // namespace

NameEdit::NameEdit(NameEditOwner& owner, QWidget* parent) : QLineEdit(parent), owner_(&owner) {
    setMaxLength(kMaxLength);
    setValidator(new UpperCaseValidator(this));
    auto* style = new CaretStyle;
    // setStyle does not take ownership, so the field is made the parent and deletes the style with
    // itself.
    style->setParent(this);
    setStyle(style);
}

bool NameEdit::event(QEvent* event) {
    // Caught here rather than in keyPressEvent because QWidget::event would use Tab and Backtab to
    // move the focus before the owner saw them.
    if (event->type() == QEvent::KeyPress && owner_ != nullptr) {
        KeyPress(static_cast<QKeyEvent&>(*event));
        return true;
    }
    return QLineEdit::event(event);
}

void NameEdit::KeyPress(QKeyEvent& event) {
    if (owner_->NameKeyDown(event.key())) return;
    const QString text = event.text();
    // Keys without text, such as the arrows, have nothing to filter and go to the field unchanged.
    if (text.isEmpty()) {
        QLineEdit::keyPressEvent(&event);
        return;
    }
    // Each character through the filter; the field takes what passes.
    QString passed;
    for (char32_t c : text.toUcs4()) {
        // c is passed by reference, so what is added is the character as the owner left it.
        if (owner_->NameCharacter(c)) passed += QString::fromUcs4(&c, 1);
    }
    if (passed.isEmpty()) return;
    // Key and modifiers are kept beside the new text, so the field still recognises editing keys
    // and shortcuts by them.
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

void NameEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Without a commit string only the composition in progress changes, and nothing enters the
    // name yet.
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(NameCharacters(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void NameEdit::dropEvent(QDropEvent* event) {
    QMimeData kept;
    kept.setText(NameCharacters(event->mimeData()->text()));
    QDropEvent filtered(event->position(), event->possibleActions(), &kept, event->buttons(),
                        event->modifiers(), event->type());
    // The constructor picks an action of its own, so the one already settled for this drop is
    // carried over.
    filtered.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&filtered);
    // The field answered the copy; the drag's source learns the outcome only from the original
    // event.
    event->setAccepted(filtered.isAccepted());
}

}  // namespace racelens::workstation
