// The combination browser's window: a trainer's or a jockey's horses, one
// line each, narrowed by the check boxes, sorted four ways, summed up in
// two lines under the band (the listed horses' starts and the person's
// whole record), saved as a CSV file with those two records in a second
// one, one chosen with Enter or the mouse. What the lines are, how they filter, sort and save is
// the browser core's; the window shows it.
#pragma once

#include <QAbstractListModel>
#include <QDialog>
#include <QListView>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/combo_filters.h"
#include "ui/forwarding_list.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

namespace racelens::workstation {

class ComboBrowser;
struct ComboCaptions;
class Messages;
enum class PersonKind;

// The browser's lines as the list shows them.
class ComboListModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;
    // The lines of browser from now on; none for nullptr.
    void Show(const ComboBrowser* browser);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Every row's size: one height for all, so that the list can hold
    // whole rows.
    void SetRowSize(QSize size) { rowSize_ = size; }

  private:
    const ComboBrowser* browser_ = nullptr;
    QSize rowSize_;
};

// A list view that hands its keys and presses to its window first.
class ComboListView : public ForwardingList<QListView> {
  public:
    using ForwardingList::ForwardingList;

    // Scrolls as little as it takes to show row and up to after rows below
    // it, row itself first: where a step down after rows and back up again
    // would leave the list.
    void ShowRowWithRowsAfter(int row, int after);
};

class TNoSuchCOMBO : public QDialog {
  public:
    static constexpr int kRowHeight = 20;

    // Save List tells and asks through messages and opens its save dialog
    // in resources, the resources folder.
    TNoSuchCOMBO(QWidget* owner, Messages& messages, std::string resources);

    // The file name for Save List, asked in the save dialog opened in
    // folder with name suggested; none when the user cancels. Tests put
    // their own answer here.
    std::function<std::optional<QString>(const QString& folder, const QString& name)> askFileName;

    // Shows the browser modally over browser's lines, the selected one in
    // view with the lines after it. True when it closed with OK; the
    // browser's selected line is then the one chosen.
    bool Browse(ComboBrowser& browser, const ComboCaptions& captions);

    ComboListView& comboList() { return *list_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateBand();
    void SortBy(int item);
    void Filter(ComboFilter filter, bool checked);
    void ResetFilters();
    void SaveList();
    void ShowSummary();
    // The browser's lines into the list, its selected line selected.
    void ShowLines();
    // The selected line in view with up to 15 lines after it.
    void ScrollToSelected();
    bool ListKey(QKeyEvent& event);
    bool ListPress(QMouseEvent& event);

    Messages& messages_;
    const std::string resources_;
    ComboBrowser* browser_ = nullptr;
    PersonKind kind_;
    ComboListModel* model_;
    ComboListView* list_;
    QLabel* humanLabel_ = nullptr;
    QLabel* humanName_ = nullptr;
    // The person's name as the picker showed it: Save List's file name.
    std::string personName_;
    QButtonGroup* sortItems_ = nullptr;
    QRadioButton* humanItem_ = nullptr;
    QCheckBox* humanCheckBox_ = nullptr;
    std::array<QCheckBox*, kComboFilterCount> boxes_{};  // by ComboFilter
    QLabel* summary_ = nullptr;  // the listed horses' starts with the person
    QLabel* record_ = nullptr;   // the person's whole record
};

}  // namespace racelens::workstation
