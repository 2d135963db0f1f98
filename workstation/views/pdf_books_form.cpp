/*
 * Lets the user pick one name from a list that fills the window. SetBooks keeps the names and
 * rebuilds the rows in the same order, so that ChosenBook can use the chosen row as an index into
 * them. A choice in the list accepts the dialog, and leaving the list without one rejects it.
 */
#include "views/pdf_books_form.h"

#include "ui/choice_list.h"
#include "ui/colours.h"
#include "ui/control_name.h"
#include "ui/fonts.h"

namespace racelens::workstation {

namespace {

constexpr int kRowHeight = 37;
constexpr int kBelowOwnerTop = 24;

}  // namespace

TPDFbooks::TPDFbooks(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      bookList_(new ChoiceList(this)) {
    NameControl(*this, "PDFbooks");
    setWindowTitle("Condition Book Resource Files");
    setFixedSize(600, 596);

    NameControl(*bookList_, "BookList", "Condition books");
    bookList_->setGeometry(0, 0, 600, 596);
    bookList_->setFrameShape(QFrame::NoFrame);
    bookList_->setFont(ConsoleFont(kRowHeight, true));
    bookList_->setUniformItemSizes(true);
    SetWidgetColours(*bookList_, {{QPalette::Base, kCream}, {QPalette::Text, kGreen}});
    bookList_->onChosen = [this] { accept(); };
    // Leaving the list as the window closes on a choice keeps the choice.
    bookList_->onLeft = [this] {
        if (result() != Accepted) reject();
    };
}

void TPDFbooks::SetBooks(std::vector<std::string> names) {
    names_ = std::move(names);
    bookList_->clear();
    for (const std::string& name : names_) {
        // Only the row's text is decoded; names_ keeps the bytes as given, and ChosenBook returns
        // those.
        auto* item = new QListWidgetItem(QString::fromLocal8Bit(name), bookList_);
        item->setSizeHint(QSize(bookList_->width(), kRowHeight));
    }
    if (!names_.empty()) bookList_->setCurrentRow(0);
}

std::optional<std::string> TPDFbooks::ChosenBook() const {
    const int row = bookList_->chosenRow();
    // With three names, rows 0 to 2 give a name, while -1 or 3 gives nullopt.
    if (row < 0 || static_cast<size_t>(row) >= names_.size()) return std::nullopt;
    return names_[static_cast<size_t>(row)];
}

void TPDFbooks::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the main window, then its top 24 pixels below the main
    // window's top.
    if (const QWidget* owner = parentWidget()) {
        QRect place = frameGeometry();
        // moveCenter sets both directions, so the top must be set after it; an owner's frame top
        // at 200 gives 224.
        place.moveCenter(owner->frameGeometry().center());
        place.moveTop(owner->frameGeometry().top() + kBelowOwnerTop);
        move(place.topLeft());
    }
    bookList_->setFocus(Qt::OtherFocusReason);
}

}  // namespace racelens::workstation
