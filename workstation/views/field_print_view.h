// Printing a race's field from the chart browser: every starter's
// past-performance page on the printer chosen with F1 (or its PDF file),
// with a progress window whose Cancel gives the job up between pages. A
// job given up or failed is reported and leaves no file behind.
#pragma once

#include "core/field_print.h"
#include "views/view_context.h"

class QWidget;

namespace racelens::workstation {

class PrintingView;

class FieldPrintView {
  public:
    FieldPrintView(const ViewContext& context, PrintingView& printing);

    // over: the window the progress window stands over.
    void PrintField(const FieldRace& race, QWidget* over);

  private:
    RacingDatabase& database_;
    Messages& messages_;
    PrintingView& printing_;
};

}  // namespace racelens::workstation
