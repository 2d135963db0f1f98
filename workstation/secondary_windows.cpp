/*
 * Builds the nine secondary windows in one pass and passes owner to each constructor. The returned
 * struct holds plain pointers and deletes nothing, so copying it leaves the windows shared and
 * their lifetime with owner, which must outlive any use of the pointers.
 */
#include "secondary_windows.h"

#include "chart_browser_form.h"
#include "combo_browser_form.h"
#include "help_form.h"
#include "horse_history_form.h"
#include "name_picker_forms.h"
#include "pdf_books_form.h"
#include "web_link_form.h"

namespace racelens::workstation {

SecondaryWindows CreateSecondaryWindows(QWidget* owner) {
    SecondaryWindows windows;
    windows.comboBrowser = new TNoSuchCOMBO(owner);
    windows.horsePicker = new TNoSuchHORSE(owner);
    windows.trainerPicker = new TNoSuchTRAINER(owner);
    windows.jockeyPicker = new TNoSuchJockey(owner);
    windows.horseHistory = new THorseHistoryForm(owner);
    windows.conditionBooks = new TPDFbooks(owner);
    windows.help = new THelpForm(owner);
    windows.webLinks = new TWebLinkForm(owner);
    windows.chartBrowser = new TChartBrowser(owner);
    return windows;
}

}  // namespace racelens::workstation
