/*
 * Lays out the collected rows as three text tables: timings, answers compared and targets, with
 * the notes after them. Cell pads the columns, Figure sets the digits and Ratio divides a
 * baseline's time by ours; a missing baseline prints as "-". The two totals at the end go over the
 * same rows without printing.
 */
#include "report.h"

#include <cstdio>

namespace racelens::bench {

namespace {

// Text at or over the width comes back whole, never cut, so a long task name pushes the rest of
// its row to the right.
std::string Cell(const std::string& text, size_t width, bool right = true) {
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

// Above 1 means ours is faster: baseline 30 and ours 10 give "x3.000". A time of 0 or less gives
// "-" and avoids the division.
std::string Ratio(const std::optional<double>& baseline, double ours) {
    if (!baseline || ours <= 0) return "-";
    return "x" + Figure(*baseline / ours);
}

}  // namespace

// The size of the value picks the decimals, so 12.5 prints as 12.50 and 0.5 as 0.500.
std::string Figure(double value) {
    char text[32];
    if (value >= 1000) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else if (value >= 100) {
        std::snprintf(text, sizeof text, "%.1f", value);
    } else if (value >= 10) {
        std::snprintf(text, sizeof text, "%.2f", value);
    } else {
        std::snprintf(text, sizeof text, "%.3f", value);
    }
    return text;
}

void Report::Print(std::ostream& out) const {
    out << "\nTimings, warm cache, best of the repetitions (ratios: baseline time / ours)\n\n";
    out << Cell("task", 40, false) << Cell("unit", 10) << Cell("ours", 11) << Cell("naive", 11)
        << Cell("sqlite", 11) << Cell("vs naive", 10) << Cell("vs sqlite", 11) << "\n";
    for (const Timing& t : timings_) {
        out << Cell(t.task, 40, false) << Cell(t.unit, 10) << Cell(Figure(t.ours), 11)
            << Cell(t.naive ? Figure(*t.naive) : "-", 11)
            << Cell(t.sqlite ? Figure(*t.sqlite) : "-", 11) << Cell(Ratio(t.naive, t.ours), 10)
            << Cell(Ratio(t.sqlite, t.ours), 11) << "\n";
    }

    out << "\nAnswers compared with ours\n\n";
    auto count = [](const std::optional<size_t>& n) { return n ? std::to_string(*n) : "-"; };
    out << Cell("check", 40, false) << Cell("compared", 10) << Cell("ours wrong", 12)
        << Cell("naive diff", 12) << Cell("sqlite diff", 13) << Cell("sqlite other match", 20)
        << "\n";
    for (const Agreement& a : agreements_) {
        out << Cell(a.check, 40, false) << Cell(std::to_string(a.compared), 10)
            << Cell(count(a.oursWrong), 12) << Cell(count(a.naiveMismatches), 12)
            << Cell(count(a.sqliteMismatches), 13) << Cell(std::to_string(a.sqliteOtherMatch), 20)
            << "\n";
    }

    out << "\nTargets\n\n";
    for (const Target& t : targets_)
        out << (t.pass ? "PASS  " : "MISS  ") << Cell(t.what, 64, false) << t.figures << "\n";
    if (!notes_.empty()) out << "\n";
    for (const std::string& note : notes_)
        out << note << "\n";
}

// A check that was not made adds 0. sqliteOtherMatch stays out of the sum, since another record
// with the same beginning is no error.
size_t Report::mismatches() const {
    size_t n = 0;
    for (const Agreement& a : agreements_)
        n += a.naiveMismatches.value_or(0) + a.sqliteMismatches.value_or(0) +
             a.oursWrong.value_or(0);
    return n;
}

size_t Report::misses() const {
    size_t n = 0;
    for (const Target& t : targets_)
        n += t.pass ? 0 : 1;
    return n;
}

}  // namespace racelens::bench
