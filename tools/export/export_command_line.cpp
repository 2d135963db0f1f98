/*
 * Turns the argument vector into a CommandLine in one pass: words that begin with a dash set
 * flags, the others are collected in order, and their number is checked after the loop. So --help
 * or --version wins over a missing or surplus name, while an unknown option before "--" still
 * throws. Nothing here touches the disk; Export in main.cpp finds out whether the two paths can be
 * used.
 */
#include "export_command_line.h"

#include <vector>

namespace racelens::exporter {

const char kUsage[] =
    "Usage: racelens-export [--force] [--keep-going] DATA-FOLDER OUTPUT.sqlite\n"
    "\n"
    "Writes the racing database in DATA-FOLDER into a new SQLite database\n"
    "OUTPUT.sqlite: tables of horses, races, starters, trainers, jockeys and the\n"
    "trainers' and jockeys' horse lists, names in UTF-8 and dates as YYYY-MM-DD.\n"
    "The output appears only once it is complete. A database whose maps leave\n"
    "out horses or races that its records name is not written unless\n"
    "--keep-going is given.\n"
    "\n"
    "  --force       replace OUTPUT.sqlite when it exists\n"
    "  --keep-going  write what the maps lead to, and say what they leave out\n"
    "  --help        show this text\n"
    "  --version     show the program's version\n";

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    std::vector<std::string> names;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An empty word is kept as a name, so that the checks below can say which one is empty.
        // After "--" a name may begin with a dash: "-- -x out" gives the names "-x" and "out".
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            names.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--force") {
            line.force = true;
        } else if (arg == "--keep-going") {
            line.keepGoing = true;
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
    if (line.help || line.version) return line;
    if (names.size() != 2)
        throw UsageError(names.size() < 2 ? "a data folder and an output file are needed"
                                          : "too many arguments");
    // Export reads the folder's last character, so it must have one.
    if (names[0].empty()) throw UsageError("the data folder is empty");
    if (names[1].empty()) throw UsageError("the output file is empty");
    line.folder = names[0];
    line.output = names[1];
    return line;
}

}  // namespace racelens::exporter
