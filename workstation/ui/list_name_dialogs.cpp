/*
 * Asks for a list's name in a modal input dialog, typed for saving or picked for loading. Both
 * questions give nothing when cancelled, so an accepted empty name stays distinct from a cancel.
 */
#include "ui/list_name_dialogs.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QStringList>

#include "ui/control_name.h"

namespace racelens::workstation {

namespace {

// Takes a pointer because findChild gives null when the dialog has no such child; the name is then
// skipped.
void Name(QWidget* widget, const char* name, const char* words = "") {
    if (widget != nullptr) NameControl(*widget, name, words);
}

}  // namespace

std::optional<std::string> InputBoxListNames::AskListName() {
    QInputDialog box(owner_);
    Name(&box, "SaveListDialog");
    box.setWindowTitle("SAVE name: ");
    box.setLabelText("list name: ");
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue({});
    // Searched for after the input mode is set, as the dialog makes its edit field while being set
    // up.
    if (auto* edit = box.findChild<QLineEdit*>()) {
        Name(edit, "ListNameEdit", "List name");
        edit->setMaxLength(static_cast<int>(kListNameCapacity));
    }
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toLocal8Bit().toStdString();
}

std::optional<std::string> InputBoxListNames::ChooseList(const std::vector<std::string>& names) {
    QStringList items;
    for (const std::string& name : names)
        items << QString::fromLocal8Bit(name);
    QInputDialog box(owner_);
    Name(&box, "LoadListDialog");
    box.setWindowTitle("LOAD name");
    box.setLabelText("list name: ");
    box.setComboBoxItems(items);
    // Only a listed name can be picked.
    box.setComboBoxEditable(false);
    Name(box.findChild<QComboBox*>(), "ListNameChoice", "List name");
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toLocal8Bit().toStdString();
}

}  // namespace racelens::workstation
