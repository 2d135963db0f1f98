#include "ui/help_form.h"

#include <QLabel>

#include "ui/control_name.h"
#include "ui/fonts.h"

namespace racelens::workstation {

THelpForm::THelpForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    NameControl(*this, "HelpForm", "Help");
    setFixedSize(384, 262);
    // It shows while the button is held; it must not take the focus away.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* label = new QLabel("HELP", this);
    NameControl(*label, "TESTLABEL");
    label->setFont(ConsoleFont(96));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(palette);
    label->move(80, 80);
    label->adjustSize();
}

}  // namespace racelens::workstation
