// The condition-book window: the PDF files of the resources folder in one
// list, to open one. The condition-book list fills it at each showing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

namespace racelens::workstation {

class ChoiceList;

class TPDFbooks : public QDialog {
  public:
    explicit TPDFbooks(QWidget* owner);

    // The names in the order given, the first one selected.
    void SetBooks(std::vector<std::string> names);
    // The selected name, if any.
    std::optional<std::string> ChosenBook() const;

    ChoiceList& bookList() { return *bookList_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ChoiceList* bookList_;
    std::vector<std::string> names_;
};

}  // namespace racelens::workstation
