#include "core/chart_browser_rows.h"

#include "tracks.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

constexpr size_t kTrackTextWidth = 15;
const std::string kNoTrackRow(16, '-');

}  // namespace

std::vector<std::string> DateRows(const RaceDateTable& table) {
    std::vector<std::string> rows;
    rows.reserve(table.count());
    for (size_t e = 1; e <= table.count(); ++e)
        rows.push_back(LongDateText(table.date(e)));
    return rows;
}

std::vector<std::string> FirstTrackRows() {
    std::vector<std::string> rows;
    for (size_t r = 1; r <= kTrackListRows; ++r)
        rows.push_back(std::to_string(r));
    return rows;
}

std::string TrackRowText(uint16_t track) {
    std::string text = TrackName(track);
    if (text.find_first_not_of(' ') == std::string::npos) text = TrackCode(track);
    text.resize(kTrackTextWidth, ' ');
    return text;
}

std::vector<std::string> TrackRows(const RaceDateTable& table, size_t entry) {
    std::vector<std::string> rows;
    for (uint16_t t = 0; t < RaceDateTable::kTracks; ++t)
        if (table.raced(entry, t)) rows.push_back(TrackRowText(t));
    if (rows.size() < kTrackListRows) rows.resize(kTrackListRows, kNoTrackRow);
    return rows;
}

}  // namespace racelens::workstation
