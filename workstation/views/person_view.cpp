/*
 * Runs the trainer and jockey lookups from two commands. Each command has its own picker and both
 * share browser_; RunPersonView steers, and reaches the picker window, the browser window and the
 * wait cursor through the overrides here.
 */
#include "views/person_view.h"

#include <QApplication>

#include "views/combo_browser_form.h"
#include "views/name_picker_view.h"

namespace racelens::workstation {

PersonView::PersonView(const ViewContext& context, CurrentHorse& currentHorse,
                       NamePickerView& pickers)
    : context_{context.database, currentHorse, context.glass, *this},
      pickers_(pickers),
      browserWindow_(new TNoSuchCOMBO(context.owner, context.messages, context.folders.resources)),
      trainerPicker_(context.database.trainers),
      jockeyPicker_(context.database.jockeys) {
    // The handlers capture this, and context_ was handed it too, so the view must outlive the
    // commands' use of it.
    context.commands.Bind(Command::kTrainerView, [this] {
        RunPersonView(context_, PersonKind::kTrainer, trainerPicker_, browser_);
        return true;
    });
    context.commands.Bind(Command::kJockeyView, [this] {
        RunPersonView(context_, PersonKind::kJockey, jockeyPicker_, browser_);
        return true;
    });
}

bool PersonView::PickPerson(PersonKind kind, PersonPicker& picker) {
    return pickers_.ChoosePerson(kind, picker);
}

bool PersonView::Browse(ComboBrowser& browser, const ComboCaptions& captions) {
    return browserWindow_->Browse(browser, captions);
}

void PersonView::BeginWork() {
    // Qt stacks override cursors, so each BeginWork needs one EndWork.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void PersonView::EndWork() {
    QApplication::restoreOverrideCursor();
}

}  // namespace racelens::workstation
