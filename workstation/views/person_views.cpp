/*
 * Binds the trainer and jockey commands to RunPersonView, giving it a separate picker for each
 * kind of person and the same browser_ for both. The remaining methods pass a request on to the
 * name pickers, the browser window or the application's cursor.
 */
#include "views/person_views.h"

#include <QApplication>

#include "views/combo_browser_form.h"
#include "views/name_pickers.h"

namespace racelens::workstation {

PersonViews::PersonViews(const ViewContext& context, NamePickers& pickers)
    : context_{context.database, context.currentHorse, context.glass, *this},
      pickers_(pickers),
      browserWindow_(new TNoSuchCOMBO(context.owner, context.messages, context.folders.resources)),
      trainerPicker_(context.database.trainers),
      jockeyPicker_(context.database.jockeys) {
    context.commands.Bind(Command::kTrainerView, [this] {
        RunPersonView(context_, PersonKind::kTrainer, trainerPicker_, browser_);
        return true;
    });
    context.commands.Bind(Command::kJockeyView, [this] {
        RunPersonView(context_, PersonKind::kJockey, jockeyPicker_, browser_);
        return true;
    });
}

bool PersonViews::PickPerson(PersonKind kind, PersonPicker& picker) {
    return pickers_.ChoosePerson(kind, picker);
}

bool PersonViews::Browse(ComboBrowser& browser, const ComboCaptions& captions) {
    return browserWindow_->Browse(browser, captions);
}

void PersonViews::BeginWork() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void PersonViews::EndWork() {
    // Takes off one override cursor, so calls must pair with BeginWork or the wait cursor stays.
    QApplication::restoreOverrideCursor();
}

}  // namespace racelens::workstation
