// The combination browser without its window: the lines of one person's
// horses, the filters that narrow them to the shown list, the selected
// line, the four sort orders and the sort toggle that Backspace steps
// through. The window shows the lines and hands it the
// user's keys and clicks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/combo_filters.h"
#include "core/combo_lines.h"
#include "core/person_record.h"

namespace racelens::workstation {

enum class ComboOrder {
    kHorse = 0,  // by name
    kHuman = 1,  // by the other person's name, then the name's first 7 letters
    kTrack = 2,  // by the last race's track code, then name
    kDate = 3,   // newest last race first, then name from Z to A
};

// The bytes a line sorts by in order: kComboSortKeyWidth of them at most,
// compared as unsigned bytes, the columns of a short line as 0 bytes.
inline constexpr size_t kComboSortKeyWidth = 23;
void ComboSortKey(const ComboLine& line, ComboOrder order, unsigned char* key);

class ComboBrowser {
  public:
    // A newly filled list stands in the order of the horse list files,
    // with table.selectedRow selected, the sort toggle at 0 and no filter
    // set.
    void Fill(ComboTable table);

    // The shown lines: those that pass the filters, in the sorted order.
    // Their figures' starts, wins and places count only the starts with the
    // person that the race boxes let count.
    const std::vector<ComboLine>& lines() const { return lines_; }
    // The shown lines' counted starts, and the person's whole record under
    // the same race boxes.
    ComboSummary listedSummary() const { return Summarize(lines_); }
    ComboSummary recordSummary() const;
    bool empty() const { return lines_.empty(); }
    size_t allLines() const { return all_.size(); }

    const ComboFilters& filters() const { return filters_; }
    // A box checked or cleared, or RESET: the shown list is narrowed again.
    // The selected line stays selected while it is shown; otherwise the
    // followed horse's line is, or the middle line but at most line 23.
    void SetFilter(ComboFilter filter, bool checked);
    void ResetFilters();
    // -1 when no line is selected.
    int selectedRow() const { return selectedRow_; }
    // A row outside the list selects none.
    void SelectRow(int row);
    // The selected line; none on an empty list or without a selection.
    const ComboLine* chosen() const;

    int sortToggle() const { return sortToggle_; }
    // A choice in the radio group: the toggle becomes the order, and the
    // list is sorted by it (again, when it already was). Nothing on an
    // empty list.
    void Choose(ComboOrder order);
    // Backspace: the toggle steps between orders 0 and 1, and the list is
    // sorted by the order it names. Nothing on an empty list.
    void Backspace();

    // A stable sort by order's key; the line that was selected stays
    // selected wherever it moves. Lines that the filters hide are sorted
    // too, so that they come back in order.
    void Sort(ComboOrder order);

  private:
    // The shown lines from all of them; selected is the line of all_ to
    // keep selected, or -1. When it is hidden and ruleWhenHidden is set,
    // the followed horse's line is selected, or the middle one.
    void Narrow(int selected, bool ruleWhenHidden);
    // A shown line's starts, wins and places: those the race boxes count.
    void Recount(ComboFigures& figures) const;

    std::vector<ComboLine> all_;
    ComboReference reference_;
    PersonRecord record_;
    ComboFilters filters_;
    // The shown lines, and for each its place in all_.
    std::vector<ComboLine> lines_;
    std::vector<uint32_t> shownAt_;
    int selectedRow_ = -1;
    int sortToggle_ = 0;
};

}  // namespace racelens::workstation
