// Writes a sample racing database for demonstrations and benchmarks.
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "racelens_version.h"
#include "sample.h"
#include "utilities.h"
#include "writer.h"

using namespace racelens;

// Exit codes: 0 for success, help and version, 2 for options that are refused, 1 for other
// failures while generating or writing.
int main(int argc, char** argv) {
    sample::CommandLine line;
    try {
        line = sample::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                        sample::Yesterday());
    } catch (const std::invalid_argument& e) {
        std::cerr << "make_sample: " << e.what() << "\n(make_sample --help lists the options)\n";
        return 2;
    }
    // Help is tested first, so it wins when both it and --version are given. Both return before
    // the folder is used, since it may be empty.
    if (line.help) {
        std::cout << sample::UsageText();
        return 0;
    }
    if (line.version) {
        std::cout << "make_sample (Racelens) " << kRacelensVersion << "\n";
        return 0;
    }
    try {
        const sample::Sample s = sample::GenerateSample(line.options);
        // Writing comes before the report, so a write that throws leaves no summary on standard
        // output.
        dbwriter::WriteDatabase(line.folder, s.db);
        const sample::SampleSummary& m = s.summary;
        std::cout << "make_sample: " << s.db.horses.size() << " horses (" << m.racedHorses
                  << " raced), " << m.races << " races with " << m.starters << " starters on "
                  << m.cards << " cards at " << m.tracks << " tracks, " << s.db.trainers.size()
                  << " trainers, " << s.db.jockeys.size() << " jockeys; "
                  << LongDateText(m.firstDay) << " to " << LongDateText(m.lastDay) << "; in "
                  << line.folder << "\n";
        // This and the notes below only explain a result smaller than asked for; the exit code
        // stays 0.
        if (s.db.races.empty())
            std::cout << "make_sample: the database is empty: it holds no races, "
                      << "since a field needs two horses or more\n";
        if (m.racesFitting < m.racesAsked)
            std::cout << "make_sample: " << m.racesAsked << " races asked for; the chart file "
                      << "holds about " << m.racesFitting << " races of such fields\n";
        // A day of 0 means there is no starting day to report, so the note is left out; the same
        // holds for jockeys.
        if (m.trainerListsFrom != 0)
            std::cout << "make_sample: trainer lists hold the horses raced since "
                      << LongDateText(m.trainerListsFrom) << "\n";
        if (m.jockeyListsFrom != 0)
            std::cout << "make_sample: jockey lists hold the horses raced since "
                      << LongDateText(m.jockeyListsFrom) << "\n";
    } catch (const std::invalid_argument& e) {
        std::cerr << "make_sample: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "make_sample: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
