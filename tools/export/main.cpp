// racelens-export: writes the racing database into a new SQLite database.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "database_export.h"
#include "database_files.h"
#include "export_command_line.h"
#include "interrupt_cleanup.h"
#include "io_error.h"
#include "output_file.h"
#include "progress_bar.h"
#include "racelens_version.h"
#include "records.h"
#include "sqlite_database.h"

namespace {

namespace fs = std::filesystem;
using namespace racelens;
using namespace racelens::exporter;

const char kProgram[] = "racelens-export";

// Replacing a file of the database with its export would lose it.
void CheckNotDatabaseFile(const std::string& prefix, const std::string& output) {
    for (const char* name : kDatabaseFiles) {
        std::error_code error;
        // Compares the files themselves, not their names, so a link or a detour such as
        // out/../Data/CHART.MAP is caught too. With an error code the call gives false instead of
        // throwing when the output does not exist yet.
        if (fs::equivalent(prefix + name, output, error))
            throw OutputError(output + " is a file of the racing database");
    }
}

// One line on what the maps left out, naming the files.
std::string LeftOutText(const std::string& prefix, const LeftOut& left) {
    std::string text = "the maps leave out";
    // A space before the first part that is present, a comma before each later one.
    const char* joint = " ";
    if (left.horseRecords > 0) {
        text += joint + std::to_string(left.horseRecords) + " of the " +
                std::to_string(left.horseRecordsInAll) + " horses of " + prefix + kHorseIndexFile;
        joint = ", ";
    }
    if (left.horseNumbers > 0) {
        text += joint + std::to_string(left.horseNumbers) +
                " horse numbers that starters or horse lists name (" + prefix + kHorseMapFile +
                ")";
        joint = ", ";
    }
    if (left.races > 0) {
        text += joint + std::to_string(left.races) + " races that starters or horses name (" +
                prefix + kChartMapFile + ")";
    }
    return text;
}

// Returns the exit status: 0 for a written export, even one that warns of gaps under --keep-going,
// and 1 for a failure reported here. main keeps 2 for a command line it cannot use.
int Export(const CommandLine& line, ProgressBar& progress) {
    std::string prefix = line.folder;
    // File names are appended directly to the prefix. back() relies on ParseCommandLine refusing
    // an empty folder.
    if (prefix.back() != '/') prefix += '/';
    const std::string& output = line.output;
    try {
        CheckOutputName(output, line.force);
        CheckNotDatabaseFile(prefix, output);
        // Constructed before the OutputFile, so a throw here comes before there is a temporary
        // file.
        DatabaseExport source(prefix);
        OutputFile file(output);
        LeftOut left;
        // The inner block ends the life of db before the file is committed or removed. A
        // SqliteError becomes an OutputError so that the report names the output.
        try {
            SqliteDatabase db(file.temporaryPath());
            left = source.Write(db, progress);
            db.Close();
        } catch (const SqliteError& e) {
            throw OutputError("cannot write " + line.output + ": " + e.what());
        }
        // The gaps are known only after Write. Throwing now leaves the finished temporary file to
        // OutputFile's destructor, and the output's name untouched.
        if (left.any() && !line.keepGoing) {
            throw OutputError(output + " is not written: " + LeftOutText(prefix, left) +
                              "; --keep-going writes the rest");
        }
        file.Commit(line.force);
        progress.Erase();
        if (left.any()) std::cerr << kProgram << ": " << LeftOutText(prefix, left) << "\n";
        return 0;
    } catch (const IoError& e) {
        // A failed read gets its opening words here; OutputError already brings a whole message.
        progress.Erase();
        std::cerr << kProgram << ": cannot read " << e.what() << "\n";
    } catch (const std::exception& e) {
        progress.Erase();
        std::cerr << kProgram << ": " << e.what() << "\n";
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    try {
        line = ParseCommandLine(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << kProgram << ": " << e.what() << "\n\n" << kUsage;
        return 2;
    }
    if (line.help) {
        std::cout << kUsage;
        return 0;
    }
    if (line.version) {
        std::cout << kProgram << " (Racelens) " << kRacelensVersion << "\n";
        return 0;
    }
    // Has to come before Export creates the temporary file, or an early interrupt would leave it
    // behind.
    InstallInterruptCleanup();
    ProgressBar progress(STDERR_FILENO, ProgressBar::StandardErrorIsTerminal());
    return Export(line, progress);
}
