#include "views/field_print_view.h"

#include <QPrinter>
#include <QProgressDialog>
#include <QWidget>

#include "ui/control_name.h"
#include "ui/qt_print_device.h"
#include "views/printing_view.h"

namespace racelens::workstation {

FieldPrintView::FieldPrintView(const ViewContext& context, PrintingView& printing)
    : database_(context.database), messages_(context.messages), printing_(printing) {}

void FieldPrintView::PrintField(const FieldRace& race, QWidget* over) {
    const std::string raceText = FieldRaceText(race.key);
    QPrinter& printer = printing_.printer();
    // A PDF goes into a temporary file beside the chosen one, which takes
    // its place only once the job ended whole.
    QtPrintDevice device(printer);
    if (!device.HasPrinter()) {
        messages_.Error("The field of " + raceText +
                        " was not printed: there is no printer. Choose one with F1.");
        return;
    }
    QProgressDialog progress(QString::fromStdString("Printing the field of " + raceText + "..."),
                             "Cancel", 0, 0, over);
    NameControl(progress, "FieldProgress");
    progress.setWindowTitle("Print field");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.show();
    progress.setValue(0);
    FieldPrintOutcome outcome =
        racelens::workstation::PrintField(database_, race, device, [&](int done, int total) {
            progress.setMaximum(total);
            progress.setLabelText(QString::fromStdString("Printing the field of " + raceText +
                                                         ": page " + std::to_string(done) + " of " +
                                                         std::to_string(total)));
            // Lets the window answer, and Cancel be pressed, between pages.
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    progress.close();
    // Back to the window the job was started from.
    if (over != nullptr) over->activateWindow();

    if (outcome.end == FieldPrintEnd::kFailed)
        messages_.Error(outcome.message);
    else
        messages_.Message(outcome.message);
}

}  // namespace racelens::workstation
