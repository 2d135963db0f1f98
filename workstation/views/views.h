// Every view of the workstation, built once after the main window exists,
// in a fixed order. Each view owns its windows and binds the commands it
// serves; the state two views share (the race list, the history list) is
// made here and handed to both.
#pragma once

#include <memory>

#include "core/history_list.h"
#include "core/race_list.h"
#include "views/view_context.h"
#include "views/view_services.h"

namespace racelens::workstation {

class NamePickerView;
class PersonView;
class HistoryView;
class PastPerformanceView;
class ResourceListsView;
class ChartBrowserView;
class RaceChartView;
class PrintingView;
class FieldPrintView;
class FigureGraphView;

class Views {
  public:
    Views(const ViewContext& context, const ViewServices& services);
    ~Views();
    Views(const Views&) = delete;
    Views& operator=(const Views&) = delete;

  private:
    // Left and Right: the history walk while the past performances show,
    // the races of the card while a race chart does.
    void BindLeftAndRight(CommandTable& commands);

    RaceList raceList_;
    HistoryList historyList_;
    std::unique_ptr<NamePickerView> pickers_;
    std::unique_ptr<PersonView> personViews_;
    std::unique_ptr<HistoryView> history_;
    std::unique_ptr<PastPerformanceView> pastPerformances_;
    std::unique_ptr<ResourceListsView> resourceLists_;
    std::unique_ptr<PrintingView> printing_;
    std::unique_ptr<FieldPrintView> fieldPrint_;
    std::unique_ptr<ChartBrowserView> chartBrowser_;
    std::unique_ptr<RaceChartView> raceChart_;
    std::unique_ptr<FigureGraphView> figureGraph_;
};

}  // namespace racelens::workstation
