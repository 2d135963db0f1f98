// The trainer and jockey pickers: the names around a place in their index,
// to choose one. Their lists come with the pickers themselves.
#pragma once

#include <QDialog>

#include "ui/name_picker_form.h"

namespace racelens::workstation {

class PersonPicker;

// The trainer and jockey pickers: 16 characters of each name, and a typed
// prefix that searches the index; centred across the screen, 24 pixels
// below the main window's top.
class PersonPickerForm : public NamePickerForm {
  public:
    PersonPickerForm(QWidget* owner, const char* name, const char* listName,
                     const char* listWords, const QColor& background);

    // Shows the picker over picker's table, opened by the caller. True when
    // it closed with OK on a person's row, which is then the selected one.
    bool Choose(PersonPicker& picker);

  protected:
    void Page(PickerKey key) override;
    void Typed(QKeyEvent& event) override;
    void Place() override;

  private:
    PersonPicker* picker_ = nullptr;
};

// TrainerList, on the desktop's grey text colour.
class TNoSuchTRAINER : public PersonPickerForm {
  public:
    explicit TNoSuchTRAINER(QWidget* owner);
};

// JockeyList, on the desktop's inactive caption text colour.
class TNoSuchJockey : public PersonPickerForm {
  public:
    explicit TNoSuchJockey(QWidget* owner);
};

}  // namespace racelens::workstation
