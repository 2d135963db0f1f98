// The questions of the history window's SAVE and LOAD: an input box for the
// name to save the list under, and a choice among the saved lists.
#pragma once

#include "core/history_store.h"

class QWidget;

namespace racelens::workstation {

class InputBoxListNames : public ListNameDialogs {
  public:
    explicit InputBoxListNames(QWidget* owner) : owner_(owner) {}
    std::optional<std::string> AskListName() override;
    std::optional<std::string> ChooseList(const std::vector<std::string>& names) override;

  private:
    QWidget* owner_;
};

}  // namespace racelens::workstation
