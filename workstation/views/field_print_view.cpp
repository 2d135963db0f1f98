#include "views/field_print_view.h"

#include <memory>

#include <QPrinter>
#include <QProgressDialog>
#include <QWidget>

#include "ui/pdf_file_aside.h"
#include "ui/qt_print_device.h"
#include "views/printing_view.h"

namespace racelens::workstation {

namespace {

// The printer under the name the user chose, while it prints into a file
// aside.
class ChosenNameDevice : public PrintDevice {
  public:
    ChosenNameDevice(PrintDevice& device, std::string name)
        : device_(device), name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    bool BeginDocument() override { return device_.BeginDocument(); }
    int64_t PageHeight() const override { return device_.PageHeight(); }
    int64_t LineSpacing() const override { return device_.LineSpacing(); }
    void SelectFont(PrintFont font) override { device_.SelectFont(font); }
    void DrawText(int64_t x, int64_t y, const std::string& text) override {
        device_.DrawText(x, y, text);
    }
    bool NewPage() override { return device_.NewPage(); }
    bool EndDocument() override { return device_.EndDocument(); }
    void Abort() override { device_.Abort(); }

  private:
    PrintDevice& device_;
    std::string name_;
};

}  // namespace

FieldPrintView::FieldPrintView(const ViewContext& context, PrintingView& printing)
    : database_(context.database), messages_(context.messages), printing_(printing) {}

void FieldPrintView::PrintField(const FieldRace& race, QWidget* over) {
    const std::string raceText = FieldRaceText(race.key);
    QPrinter& printer = printing_.printer();
    QtPrintDevice printerDevice(printer);
    if (!printerDevice.HasPrinter()) {
        messages_.Error("The field of " + raceText +
                        " was not printed: there is no printer. Choose one with F1.");
        return;
    }
    ChosenNameDevice device(printerDevice, printerDevice.Name());
    std::unique_ptr<PdfFileAside> aside;
    if (printerDevice.PrintsToFile()) {
        aside = std::make_unique<PdfFileAside>(printer);
        if (aside->failure()) {
            messages_.Error("The field of " + raceText + " was not printed: " + *aside->failure() +
                            ".");
            return;
        }
    }

    QProgressDialog progress(QString::fromStdString("Printing the field of " + raceText + "..."),
                             "Cancel", 0, 0, over);
    progress.setObjectName("FieldProgress");
    progress.setAccessibleName("Printing the field");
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

    if (outcome.end == FieldPrintEnd::kPrinted && aside) {
        if (const std::optional<std::string> failed = aside->Commit()) {
            outcome.end = FieldPrintEnd::kFailed;
            outcome.message = "The field of " + raceText + " was not printed: " + *failed + ".";
        }
    }
    aside.reset();  // a file not committed goes now
    if (outcome.end == FieldPrintEnd::kFailed)
        messages_.Error(outcome.message);
    else
        messages_.Message(outcome.message);
}

}  // namespace racelens::workstation
