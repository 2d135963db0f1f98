/*
 * Turns a horse's race list into the points of a figure graph, split into runs wherever a layoff
 * lies between two points, and into a sentence that describes the graph. ReadFigureGraph walks the
 * list from the newest race to the oldest, reads each race's starter and header records, and turns
 * the order round at the end. A race without a figure gives no point, but a layoff beside it still
 * counts. Read failures are not caught here and end the call.
 */
#include "core/figure_graph.h"

#include <algorithm>

#include "charts.h"
#include "core/race_list.h"
#include "core/racing_database.h"
#include "formatters.h"
#include "tracks.h"

namespace racelens::workstation {

namespace {

bool HasValue(uint8_t figureByte) {
    return figureByte <= kHighestFigureByte;
}

std::string Trimmed(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    const size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// 11 to 13 keep "th" whatever their last digit, above a hundred too: 21 gives 21st, 111 gives
// 111th.
std::string Ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

// The low bit means turf, so codes 1 and 3 give the same surface here, while SurfaceWord still
// tells them apart in the tip.
RaceSurface SurfaceOf(uint8_t code) {
    if (code & 1) return RaceSurface::kTurf;
    return code == 2 ? RaceSurface::kArtificial : RaceSurface::kDirt;
}

const char* SurfaceWord(uint8_t code) {
    static const char* const words[] = {"dirt", "turf", "artificial", "inner turf"};
    return words[code & 3];
}

std::vector<std::string> TipOf(ChartKey key, const Record32& header, const Record32& starter,
                               int figure) {
    const RaceKeyParts parts = SplitRaceKey(RaceKeyOfKey(key));
    const uint8_t code = HeaderSurfaceCode(header);
    const uint8_t shown = StarterShownPosition(starter);
    return {
        LongDateText(DayOfKey(key)),
        Trimmed(TrackName(parts.track)) + " race " + std::to_string(parts.race),
        Trimmed(FurlongsText(HeaderDistance(header))) + " furlongs, " + SurfaceWord(code) + ", " +
            Trimmed(ConditionWord(code & 1, HeaderConditionCode(header))),
        shown >= 1 && shown <= 30 ? "finished " + Ordinal(shown) : "no finishing position",
        "figure " + std::to_string(figure),
    };
}

}  // namespace

FigureGraph ReadFigureGraph(RacingDatabase& database, const RaceList& races) {
    FigureGraph graph;
    graph.horseName = races.horseName;
    const int count = std::min<int>(races.count, RaceList::kMaxRaces);

    // Newest first, as the race list holds them; reversed at the end.
    std::vector<FigurePoint> newestFirst;
    // For each point: whether a layoff lies between it and the next older point.
    std::vector<bool> layoffBefore;
    bool layoffSinceOlder = false;  // walking newest first: since the last point
    size_t pendingPoint = 0;
    bool havePending = false;
    for (int slot = 1; slot <= count; ++slot) {
        const ChartKey key = races.keys[static_cast<size_t>(slot)];
        const int32_t record = races.records[static_cast<size_t>(slot)];
        Record32 starter;
        Record32 header;
        database.charts.ReadChartRecord(record, starter);
        database.charts.ReadChartRecord(int64_t{record} - PositionOfKey(key), header);

        const uint8_t raceByte = HeaderRaceFigure(header);
        // Taken from the newest race whose header has a value, even if that race gives no point.
        if (!graph.baseFigure && HasValue(raceByte))
            graph.baseFigure = Figure(FigureValue(raceByte));

        // Slot + 1 is the next older race. At the last slot this reads one entry past count, so
        // keys needs that extra entry; a layoff found there has no effect, as no older point
        // follows.
        const ChartKey previous = races.keys[static_cast<size_t>(slot) + 1];
        const bool layoff =
            DayOfKey(previous) != kNoDay && previous != kNoRace &&
            static_cast<uint16_t>(DayOfKey(key) - DayOfKey(previous)) >= kLayoffDays;

        // Suppose slots 1 and 3 have figures, slot 2 has none, and a layoff lies between 1 and 2:
        // the flag set at slot 1 survives slot 2 and is written to slot 1's point on reaching slot
        // 3.
        if (const std::optional<int> sum = FigureValueSum(raceByte, StarterFigure(starter))) {
            // The layoffs between the newer point and this one belong to the
            // newer point.
            if (havePending) layoffBefore[pendingPoint] = layoffSinceOlder;
            FigurePoint point;
            point.slot = slot;
            point.day = DayOfKey(key);
            point.date = DayToDate(point.day);
            point.figure = Figure(*sum);
            point.surface = SurfaceOf(HeaderSurfaceCode(header));
            const uint8_t condition = HeaderConditionCode(header);
            point.offTrack = condition == 2 || condition == 3;
            point.tip = TipOf(key, header, starter, point.figure);
            newestFirst.push_back(std::move(point));
            layoffBefore.push_back(false);
            pendingPoint = newestFirst.size() - 1;
            havePending = true;
            layoffSinceOlder = false;
        }
        // The layoff before this race lies between it and every older point.
        if (layoff) layoffSinceOlder = true;
    }

    graph.points.assign(newestFirst.rbegin(), newestFirst.rend());
    const size_t n = graph.points.size();
    // With layoffBefore {true, false, false}, newest first, the runs are {0, 1} and {2}: the two
    // older points share a run and the newest stands alone.
    for (size_t i = 0; i < n; ++i) {
        // Point i, oldest first, is newestFirst[n - 1 - i].
        if (i == 0 || layoffBefore[n - 1 - i]) graph.runs.emplace_back();
        graph.runs.back().push_back(i);
    }

    // count tells a horse without races from one whose races all lack a figure; no name and no
    // races means that no horse was shown yet.
    if (graph.points.empty()) {
        const std::string name = graph.horseName.empty() ? "The horse" : graph.horseName;
        if (graph.horseName.empty() && count == 0)
            graph.emptyText = "No horse has been shown yet: look one up first.";
        else if (count == 0)
            graph.emptyText = name + " has no races in the database.";
        else
            graph.emptyText = name + " has no race with a figure.";
    }
    return graph;
}

std::string GraphDescription(const FigureGraph& graph) {
    if (graph.points.empty()) return graph.emptyText;
    const size_t count = graph.points.size();
    std::string text = "Figures of " + (graph.horseName.empty() ? "the horse" : graph.horseName) +
                       " in " + std::to_string(count) +
                       (count == 1 ? " race on " : " races from ") +
                       LongDateText(graph.points.front().day);
    // One race reads "in 1 race on" its date; more read "from" the oldest "to" the newest, as
    // points run oldest first.
    if (count > 1) text += " to " + LongDateText(graph.points.back().day);
    if (graph.baseFigure) text += ", base figure " + std::to_string(*graph.baseFigure);
    return text;
}

}  // namespace racelens::workstation
