// racelens-export: writes the racing database into a new SQLite database.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "command_line.h"
#include "database_export.h"
#include "database_files.h"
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
        if (fs::equivalent(prefix + name, output, error))
            throw OutputError(output + " is a file of the racing database");
    }
}

int Export(const CommandLine& line, ProgressBar& progress) {
    std::string prefix = line.folder;
    if (prefix.back() != '/') prefix += '/';
    std::string output = line.output;
    // What the messages put before the file names the readers report.
    std::string shownPrefix;
    try {
        CheckOutputName(output, line.force);
        CheckNotDatabaseFile(prefix, output);
        // The readers keep 127 characters of a folder's path: a longer one
        // is opened as the current folder.
        std::string readerPrefix = prefix;
        if (prefix.size() > kMaxFolderPath) {
            output = fs::absolute(output).string();
            std::error_code error;
            fs::current_path(prefix, error);
            if (error) {
                std::cerr << kProgram << ": cannot read " << prefix << ": " << error.message()
                          << "\n";
                return 1;
            }
            readerPrefix.clear();
            shownPrefix = prefix;
        }
        DatabaseExport source(readerPrefix);
        OutputFile file(output);
        try {
            SqliteDatabase db(file.temporaryPath());
            source.Write(db, progress);
            db.Close();
        } catch (const SqliteError& e) {
            throw OutputError("cannot write " + line.output + ": " + e.what());
        }
        file.Commit(line.force);
        progress.Erase();
        return 0;
    } catch (const IoError& e) {
        progress.Erase();
        std::cerr << kProgram << ": cannot read " << shownPrefix << e.what() << "\n";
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
    InstallInterruptCleanup();
    ProgressBar progress(STDERR_FILENO, ProgressBar::StandardErrorIsTerminal());
    return Export(line, progress);
}
