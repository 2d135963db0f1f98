// The windows besides the main window, made once at start-up in a fixed
// order and reused; the main window owns them.
#pragma once

class QWidget;

namespace racelens::workstation {

class TNoSuchCOMBO;
class TNoSuchHORSE;
class TNoSuchTRAINER;
class TNoSuchJockey;
class THorseHistoryForm;
class TPDFbooks;
class THelpForm;
class TWebLinkForm;
class TChartBrowser;

struct SecondaryWindows {
    TNoSuchCOMBO* comboBrowser = nullptr;
    TNoSuchHORSE* horsePicker = nullptr;
    TNoSuchTRAINER* trainerPicker = nullptr;
    TNoSuchJockey* jockeyPicker = nullptr;
    THorseHistoryForm* horseHistory = nullptr;
    TPDFbooks* conditionBooks = nullptr;
    THelpForm* help = nullptr;
    TWebLinkForm* webLinks = nullptr;
    TChartBrowser* chartBrowser = nullptr;
};

// Makes every window, in the order above, owned by owner.
SecondaryWindows CreateSecondaryWindows(QWidget* owner);

}  // namespace racelens::workstation
