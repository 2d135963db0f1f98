// The printed results: one row per measured task with our figure and its
// ratio to each baseline, the agreement of the three readers' answers, and
// PASS or MISS for each target.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace racelens::bench {

struct Timing {
    std::string task;
    std::string unit;  // of the three figures: "ns", "us" or "ms" per operation
    double ours = 0;
    std::optional<double> naive;
    std::optional<double> sqlite;
};

// Answers checked: against ours for the baselines, or against what they
// must be (a check of our own: none where there is no such check).
struct Agreement {
    std::string check;
    size_t compared = 0;
    std::optional<size_t> naiveMismatches;
    std::optional<size_t> sqliteMismatches;
    size_t sqliteOtherMatch = 0;  // another record that begins with the name, not a mismatch
    std::optional<size_t> oursWrong;
};

struct Target {
    std::string what;
    bool pass = false;
    std::string figures;
};

class Report {
  public:
    void Add(Timing row) { timings_.push_back(std::move(row)); }
    void Add(Agreement row) { agreements_.push_back(std::move(row)); }
    void Add(Target row) { targets_.push_back(std::move(row)); }
    void Note(std::string line) { notes_.push_back(std::move(line)); }

    void Print(std::ostream& out) const;
    size_t mismatches() const;
    size_t misses() const;

  private:
    std::vector<Timing> timings_;
    std::vector<Agreement> agreements_;
    std::vector<Target> targets_;
    std::vector<std::string> notes_;
};

// A figure with a sensible number of digits: 12345, 123.4, 1.234.
std::string Figure(double value);

}  // namespace racelens::bench
