/*
 * Turns race dates and a date's track flags into the texts of two lists. TrackRows is built from
 * TracksOfDate in the same order, so a row number below the count of tracks is also the index of
 * its track; the rows of hyphens after them have no track.
 */
#include "core/chart_browser_rows.h"

#include "tracks.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

constexpr size_t kTrackTextWidth = 15;
const std::string kNoTrackRow(16, '-');

}  // namespace

std::vector<std::string> DateRows(const std::vector<RaceDate>& dates) {
    std::vector<std::string> rows;
    rows.reserve(dates.size());
    for (const RaceDate& date : dates)
        rows.push_back(LongDateText(date.day));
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
    // A name of nothing but spaces counts as none.
    if (text.find_first_not_of(' ') == std::string::npos) text = TrackCode(track);
    // Cuts a long text as well as padding a short one.
    text.resize(kTrackTextWidth, ' ');
    return text;
}

std::vector<uint16_t> TracksOfDate(const RaceDate& date) {
    std::vector<uint16_t> tracks;
    for (uint16_t t = 0; t < RaceDate::kTracks; ++t)
        if (date.tracks[t]) tracks.push_back(t);
    return tracks;
}

std::vector<std::string> TrackRows(const RaceDate& date) {
    std::vector<std::string> rows;
    for (const uint16_t t : TracksOfDate(date))
        rows.push_back(TrackRowText(t));
    // Grows the list only: 3 tracks get 27 rows of hyphens, 35 tracks stay 35 rows.
    if (rows.size() < kTrackListRows) rows.resize(kTrackListRows, kNoTrackRow);
    return rows;
}

}  // namespace racelens::workstation
