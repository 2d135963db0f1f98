// The chart browser's window: the race dates on the left, the tracks of the
// chosen date in the middle, the races of the chosen track on the right,
// and under them "Print field" (also Ctrl+P). What the lists hold comes
// from the chart browser view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

class QListWidget;
class QPushButton;

namespace racelens::workstation {

class TChartBrowser : public QDialog {
  public:
    explicit TChartBrowser(QWidget* owner);

    void SetDateRows(const std::vector<std::string>& rows);
    // Replace every row of the track list, of the race list.
    void SetTrackRows(const std::vector<std::string>& rows);
    void SetRaceRows(const std::vector<std::string>& rows);

    // Called with the newly selected row of the date list, of the track
    // list, by key or mouse; not when the selection is cleared.
    std::function<void(int row)> onDateChosen;
    std::function<void(int row)> onTrackChosen;
    // Called with the row of the race list taken by Enter or a double click.
    std::function<void(int row)> onRaceTaken;
    // Called by "Print field" and Ctrl+P with the selected row of the race
    // list, -1 when none is.
    std::function<void(int row)> onPrintField;
    // Called as the window is shown, before it is painted.
    std::function<void()> onShowing;

    QListWidget& dateList() { return *dateList_; }
    QListWidget& trackList() { return *trackList_; }
    QListWidget& raceList() { return *raceList_; }
    QPushButton& printFieldButton() { return *printField_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QListWidget* dateList_;
    QListWidget* trackList_;
    QListWidget* raceList_;
    QPushButton* printField_;
};

}  // namespace racelens::workstation
