/*
 * Builds a fixed-size dialog: a heading above a list with one row for each entry of kWebLinks, in
 * that table's order. A choice in the list accepts the dialog, while leaving the list without one
 * rejects it, and ChosenEntry gives the row. The list lives as long as the window, and a showing
 * only centres the window and focuses the list.
 */
#include "views/web_link_form.h"

#include <QLabel>

#include "core/web_links.h"
#include "ui/choice_list.h"
#include "ui/control_name.h"
#include "ui/fonts.h"

namespace racelens::workstation {

namespace {

constexpr int kWidth = 440;
constexpr int kMenuHeight = 60;
// Three rows of 29 take 87 of these 91 pixels. With both scroll bars off, a row beyond the height
// would have no bar to point to it.
constexpr int kListHeight = 91;
constexpr int kRowHeight = 29;

}  // namespace

TWebLinkForm::TWebLinkForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      webList_(new ChoiceList(this)) {
    NameControl(*this, "WebLinkForm");
    setWindowTitle("WebLinkForm");
    setFixedSize(kWidth, kMenuHeight + kListHeight);

    auto* menu = new QLabel("Select Website", this);
    NameControl(*menu, "WebMenu");
    menu->setGeometry(0, 0, kWidth, kMenuHeight);
    menu->setAlignment(Qt::AlignCenter);
    menu->setFont(ConsoleFont(27, true));

    NameControl(*webList_, "WebList", "Web sites");
    webList_->setGeometry(0, kMenuHeight, kWidth, kListHeight);
    webList_->setFont(ConsoleFont(kRowHeight));
    webList_->setUniformItemSizes(true);
    webList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    webList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const WebLink& link : kWebLinks) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(QString::fromLatin1(link.text), webList_);
        item->setSizeHint(QSize(kWidth, kRowHeight));
    }
    webList_->onChosen = [this] { accept(); };
    // Leaving the list as the window closes on a choice keeps the choice.
    webList_->onLeft = [this] {
        if (result() != Accepted) reject();
    };
}

int TWebLinkForm::ChosenEntry() const {
    return webList_->chosenRow();
}

void TWebLinkForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QWidget* owner = parentWidget()) {
        QRect place = frameGeometry();
        place.moveCenter(owner->frameGeometry().center());
        move(place.topLeft());
    }
    webList_->setFocus(Qt::OtherFocusReason);
}

}  // namespace racelens::workstation
