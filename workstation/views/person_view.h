// The trainer and jockey views: F11 and F12, the TRAINER and JOCKEY labels
// and their buttons lead through a person picker to the combination
// browser, a person's horses one line each, and on to the horse chosen.
#pragma once

#include "core/combo_browser.h"
#include "core/current_horse.h"
#include "core/person_lookup.h"
#include "core/person_picker.h"
#include "views/view_context.h"

namespace racelens::workstation {

class NamePickerView;
class TNoSuchCOMBO;

class PersonView : private PersonViewWindows {
  public:
    PersonView(const ViewContext& context, CurrentHorse& currentHorse, NamePickerView& pickers);

  private:
    bool PickPerson(PersonKind kind, PersonPicker& picker) override;
    bool Browse(ComboBrowser& browser, const ComboCaptions& captions) override;
    void BeginWork() override;
    void EndWork() override;

    PersonViewContext context_;
    NamePickerView& pickers_;
    TNoSuchCOMBO* browserWindow_;
    PersonPicker trainerPicker_;
    PersonPicker jockeyPicker_;
    ComboBrowser browser_;
};

}  // namespace racelens::workstation
