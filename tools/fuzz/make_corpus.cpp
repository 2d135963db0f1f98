// Writes the fuzz target's seed inputs: small databases from the writer,
// joined in the fuzz input's layout. Run by hand when the layout changes;
// the seeds are kept with the sources.
#include <fstream>
#include <iostream>
#include <iterator>

#include "fuzz_input.h"
#include "utilities.h"
#include "writer.h"

using namespace racelens;
using namespace racelens::dbwriter;

namespace {

// Horses, trainers and jockeys are numbered from 1, and the races refer to them by these numbers.
// With secondRuns set, the last entry of each list and the first race carry the flag; nothing else
// differs between the two databases.
DatabaseDescription Small(bool secondRuns) {
    DatabaseDescription db;
    db.trainers = {{"SMITH JOHN", 1}, {"JONES MARY", 2, secondRuns}};
    db.jockeys = {{"DOE JANE", 1}, {"ROE RICHARD", 2, secondRuns}};
    db.horses = {{"GALLANT FOX", 1, 1, 1, 0x80 | 34},
                 {"SEA HERO", 2, 2, 2, 36},
                 {"WAR ADMIRAL", 3, 1, 2, 30, std::nullopt, secondRuns}};
    const uint16_t day = DateToDay(3, 14, 2020);
    for (uint16_t r = 0; r < 4; ++r) {
        RaceDescription race;
        // Races go from newest to oldest: r = 0 is 14 March 2020 and r = 3 is 90 days earlier.
        race.day = static_cast<uint16_t>(day - 30 * r);
        race.track = r == 3 ? 70 : 2;
        race.race = static_cast<uint16_t>(r + 1);
        race.distance = r % 2 ? 1760 : 1320;
        race.surface = static_cast<uint8_t>(r);
        race.raceFigures = {130, 125, 128};
        race.classBlock = {static_cast<uint8_t>(r * 9), 0, 0x70, 0x17};
        race.secondRun = secondRuns && r == 0;
        for (uint32_t h = 1; h <= 3; ++h) {
            StarterDescription s;
            // Rotates the field: r = 0 gives horses 2, 3, 1 and r = 1 gives 3, 1, 2, so no horse
            // starts twice in a race.
            s.horse = (h + r) % 3 + 1;
            s.trainer = static_cast<uint16_t>(h % 2 + 1);
            s.jockey = static_cast<uint16_t>(r % 2 + 1);
            s.margin = static_cast<uint8_t>(h * 5);
            s.figures = {120, 130, 140, static_cast<uint8_t>(110 + 10 * h)};
            race.starters.push_back(s);
        }
        db.races.push_back(race);
    }
    return db;
}

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_corpus SCRATCH-FOLDER/ CORPUS-FOLDER/\n";
        return 2;
    }
    // File names are appended to both folders as they stand, so each argument must end with a
    // separator.
    const std::string scratch = argv[1];
    const std::string corpus = argv[2];
    int n = 0;
    for (bool secondRuns : {false, true}) {
        // Both rounds use the same scratch folder, so the files are read back before the next
        // round writes there.
        WriteDatabase(scratch, Small(secondRuns));
        std::vector<std::string> files;
        for (const char* name : fuzz::kFileNames)
            files.push_back(Slurp(scratch + name));
        // Queries: a name, a few keys and numbers.
        const std::string query = std::string("\0\0\0\x0bGALLANT FOX", 15) + "\x42\x24\x04\x21" +
                                  std::string("\0\0\0\x01\0\0\0\x02", 8);
        std::ofstream(corpus + "seed" + std::to_string(++n), std::ios::binary)
            << fuzz::JoinInput(files, query);
    }
    return 0;
}
