// The program itself: its command line, exit statuses, one-line reports,
// and what it leaves on disk when it is refused, fails or is interrupted.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "charts.h"
#include "database_files.h"
#include "horses.h"
#include "persons.h"
#include "sample.h"
#include "system_messages.h"
#include "temp_folder.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::exporter {
namespace {

namespace fs = std::filesystem;

// args comes first so that a test can write RunProgram({{"--force", data_, output_}}): the outer
// braces make the Launch, the inner ones its arguments.
struct Launch {
    std::vector<std::string> args;
    bool terminal = false;                 // standard error on a terminal
    rlim_t fileSizeLimit = RLIM_INFINITY;  // bytes a file may grow to
    std::string folder;                    // the current folder, when not the test's
};

// The defaults let a test tell the two endings apart: an exit sets status and leaves signal at 0,
// a death by signal sets signal and leaves status at -1.
struct Ended {
    int status = -1;  // exit status; -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program as a shell would; onStart is called while it runs.
Ended RunProgram(const Launch& launch, const std::function<void(pid_t)>& onStart = nullptr) {
    // Holds what the program prints, apart from the test's own folders, so that FilesIn on the
    // output folder sees nothing of it. It goes when this function returns, which is why both
    // texts are copied into Ended first.
    testing::TempFolder scratch;
    const std::string outFile = scratch.path() + "out";
    const std::string errFile = scratch.path() + "err";
    int terminal = -1;
    std::string slave;
    if (launch.terminal) {
        // The test keeps the controlling side of a pseudo-terminal and the child opens the other
        // side by name as its standard error. O_NOCTTY keeps the test runner from taking it as its
        // own controlling terminal.
        terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(terminal, 0);
        EXPECT_EQ(::grantpt(terminal), 0);
        EXPECT_EQ(::unlockpt(terminal), 0);
        slave = ::ptsname(terminal);
    }
    std::vector<std::string> words = {EXPORT_PROGRAM};
    words.insert(words.end(), launch.args.begin(), launch.args.end());
    // argv points into the strings of words, so words must not change after this. Both are built
    // before the fork, which leaves the child little more than system calls to make before execv.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = launch.terminal ? ::open(slave.c_str(), O_RDWR)
                                        : ::open(errFile.c_str(), O_WRONLY | O_CREAT, 0600);
        // The limit outlives execv and so holds for the program. With the default, RLIM_INFINITY,
        // files may grow freely; setting both the soft and the hard limit keeps the program from
        // raising it again without privilege.
        const rlimit limit{launch.fileSizeLimit, launch.fileSizeLimit};
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
            (!launch.folder.empty() && ::chdir(launch.folder.c_str()) != 0)) {
            // 126 tells a failed setup from 127, a program that could not be started; both differ
            // from the program's own 0, 1 and 2. _exit skips the exit handlers and buffered output
            // that the child has copied from the test runner.
            _exit(126);
        }
        // As a shell starts it, whatever the test runner ignores.
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            ::signal(signal, SIG_DFL);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    EXPECT_GT(child, 0);
    // The child has not been waited for yet, so its pid cannot have passed to another process, and
    // a signal sent from onStart reaches this child or, if it has already ended, does nothing.
    if (onStart) onStart(child);
    Ended ended;
    if (launch.terminal) {
        // Read while it runs: a terminal holds only a little unread output.
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(terminal, buffer, sizeof buffer);
            if (got > 0) {
                ended.err.append(buffer, static_cast<size_t>(got));
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else {
                break;  // EIO once the program has closed its side
            }
        }
        ::close(terminal);
    }
    int raw = 0;
    EXPECT_EQ(::waitpid(child, &raw, 0), child);
    if (WIFEXITED(raw)) ended.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) ended.signal = WTERMSIG(raw);
    ended.out = Contents(outFile);
    if (!launch.terminal) ended.err = Contents(errFile);
    return ended;
}

// Counts line ends, not lines: a last line without its newline is not counted. A result of 1 for a
// report thus means that it has one newline, not that nothing follows it.
size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Sorted because a directory iterator promises no order, and the tests compare whole lists. Names
// that begin with a dot are listed too, so a stray file of that kind would be seen.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the first column of the first row as text. A missing file, bad SQL, no row or a NULL all
// give "(no value)", so that the comparison in the test fails with something readable. Opening
// read-only matters: it keeps SQLite from creating a database that the program did not write.
std::string One(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value = "(no value)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)) {
            // Copied before finalize, which frees the text that SQLite returned. The calls below
            // accept a null statement or handle, so the failure paths need no branches of their
            // own.
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

// A sample database, generated once, written into each test's own folder.
class ExportProgram : public ::testing::Test {
  protected:
    // Generating the sample is done once for the suite, while SetUp writes it out afresh for each
    // test. A test may therefore damage its files freely but must leave sample_ itself alone.
    static void SetUpTestSuite() {
        sample::SampleOptions options;  // a few thousand horses and races
        options.lastDay = DateToDay(6, 30, 2024);
        sample_ = new sample::Sample(sample::GenerateSample(options));
    }
    static void TearDownTestSuite() {
        delete sample_;
        sample_ = nullptr;
    }

    void SetUp() override {
        dbwriter::WriteDatabase(data_, sample_->db);
        fs::create_directory(outFolder_);
    }

    // The number of horses the sample holds, as the export should show it.
    static std::string SampleHorses() { return std::to_string(sample_->db.horses.size()); }

    static sample::Sample* sample_;
    // Must stay above the three paths below: members are initialised in the order they are
    // declared, and each path is built from this folder's.
    testing::TempFolder folder_;
    const std::string data_ = folder_.path() + "Data/";
    const std::string outFolder_ = folder_.path() + "out/";
    const std::string output_ = outFolder_ + "racing.sqlite";
};

sample::Sample* ExportProgram::sample_ = nullptr;

TEST_F(ExportProgram, WritesTheDatabaseAndNothingElse) {
    // The folder without its separator, as users type it.
    const Ended run = RunProgram({{folder_.path() + "Data", output_}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");  // no progress bar when standard error is no terminal
    EXPECT_EQ(FilesIn(outFolder_), std::vector<std::string>{"racing.sqlite"});
    EXPECT_EQ(One(output_, "SELECT count(*) FROM horses"), SampleHorses());
    EXPECT_EQ(One(output_, "PRAGMA integrity_check"), "ok");
}

TEST_F(ExportProgram, ShowsProgressOnATerminalAndErasesIt) {
    Launch launch{{data_, output_}};
    launch.terminal = true;
    const Ended run = RunProgram(launch);
    EXPECT_EQ(run.status, 0);
    for (const char* phase : {"trainers", "jockeys", "races", "horses", "indexes"})
        EXPECT_NE(run.err.find(std::string("racelens-export: ") + phase), std::string::npos)
            << phase;
    EXPECT_NE(run.err.find("100%"), std::string::npos);
    // Drawn in place, and the line blank at the end.
    EXPECT_EQ(run.err.find('\n'), std::string::npos) << run.err;
    // The search starts one character before the end to skip a final carriage return. In "100%\r
    // \r" it finds the return before the blanks, so last is "\r    \r", the text that wiped the
    // line. Had the bar been left standing, its letters would be in last and the next check would
    // fail.
    const std::string last = run.err.substr(run.err.find_last_of('\r', run.err.size() - 2));
    EXPECT_EQ(last.find_first_not_of(" \r"), std::string::npos) << last;
    EXPECT_EQ(One(output_, "SELECT count(*) FROM horses"), SampleHorses());
}

TEST_F(ExportProgram, OptionsAndUsage) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* out;  // found on standard output
        const char* err;  // found on standard error
    };
    // Has to outlive cases, which keeps a pointer into it.
    const std::string version = std::string("racelens-export (Racelens) ") + PROJECT_VERSION + "\n";
    const Case cases[] = {
        {"help", {"--help"}, 0, "Usage: racelens-export", ""},
        {"version", {"--version"}, 0, version.c_str(), ""},
        {"nothing to export", {}, 2, "", "Usage: racelens-export"},
        {"no output", {data_}, 2, "", "Usage: racelens-export"},
        {"one name too many", {data_, output_, "more"}, 2, "", "too many"},
        {"an unknown option", {"--colour", data_, output_}, 2, "", "--colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ended run = RunProgram({c.args});
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // The two streams are exclusive: a request that succeeds prints on standard output alone,
        // and a usage error on standard error alone. Someone who pipes the output thus never gets
        // a usage error mixed into it.
        EXPECT_EQ(run.out.empty(), c.status != 0);
        EXPECT_EQ(run.err.empty(), c.status == 0);
        EXPECT_TRUE(FilesIn(outFolder_).empty());
    }
    // The loop looks for its text anywhere in the output; here the version line has to be all of
    // it.
    EXPECT_EQ(RunProgram({{"--version"}}).out, version);
}

TEST_F(ExportProgram, AnExistingOutputIsReplacedOnlyWithForce) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the program starts.
    std::ofstream(output_) << "the user's own file";
    const Ended kept = RunProgram({{data_, output_}});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "racelens-export: " + output_ + " already exists (--force replaces it)\n");
    // Together with the list of files below, this shows that the refusal neither touched the old
    // file nor left a temporary one beside it.
    EXPECT_EQ(Contents(output_), "the user's own file");
    EXPECT_EQ(FilesIn(outFolder_), std::vector<std::string>{"racing.sqlite"});

    const Ended replaced = RunProgram({{"--force", data_, output_}});
    EXPECT_EQ(replaced.status, 0);
    EXPECT_EQ(replaced.err, "");
    EXPECT_EQ(One(output_, "SELECT count(*) FROM horses"), SampleHorses());
    EXPECT_EQ(FilesIn(outFolder_), std::vector<std::string>{"racing.sqlite"});
}

TEST_F(ExportProgram, OutputsThatAreRefused) {
    struct Case {
        const char* what;
        std::string output;
        const char* reason;
        bool forceOrNot = false;  // refused without --force too, in the same words
    };
    fs::create_directory(outFolder_ + "folder");
    // Nodes of the test's own, outside the output folder: a FIFO, a link to
    // a device, and a device node where the test may make one.
    const std::string fifo = folder_.path() + "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string deviceLink = folder_.path() + "full";
    fs::create_symlink("/dev/full", deviceLink);
    const std::string device = folder_.path() + "null";
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (!haveDevice)
        std::printf("no device node of the test's own (%s): its row takes the link\n",
                    std::strerror(errno));
    const Case cases[] = {
        {"a folder", outFolder_ + "folder", " is a folder"},
        {"a FIFO", fifo, " is not a regular file", true},
        {"a link to a device", deviceLink, " is not a regular file", true},
        {"a device node", haveDevice ? device : deviceLink, " is not a regular file", true},
        {"a file of the database", data_ + "HORSE.IDX", " is a file of the racing database"},
        {"a file of the database by another path", folder_.path() + "out/../Data/CHART.MAP",
         " is a file of the racing database"},
        {"a folder that is not there", outFolder_ + "missing/racing.sqlite",
         "cannot create a temporary file in "},
    };
    // Taken before the loop, to show afterwards that naming this file as the output did it no
    // harm, even with --force.
    const std::string horses = Contents(data_ + "HORSE.IDX");
    for (const Case& c : cases) {
        // Rows run with --force unless they ask for both. Without it, a file of the database would
        // be refused by CheckOutputName as one that already exists, and CheckNotDatabaseFile,
        // which the row is meant to reach, would not be called.
        const std::vector<bool> forces =
            c.forceOrNot ? std::vector<bool>{true, false} : std::vector<bool>{true};
        for (const bool force : forces) {
            SCOPED_TRACE(std::string(c.what) + (force ? ", with --force" : ""));
            const Ended run = RunProgram(
                {force ? std::vector<std::string>{"--force", data_, c.output}
                       : std::vector<std::string>{data_, c.output}});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(Lines(run.err), 1u) << run.err;
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
            // The report must not suggest --force, since the option does not help with any of
            // these outputs.
            EXPECT_EQ(run.err.find("--force"), std::string::npos) << run.err;
            EXPECT_EQ(FilesIn(outFolder_), std::vector<std::string>{"folder"});
        }
    }
    // A rename onto one of these names would have put a regular file in its place, so their types
    // show that the program left them alone.
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(deviceLink));
    if (haveDevice) {
        EXPECT_EQ(fs::status(device).type(), fs::file_type::character);
    }
    EXPECT_EQ(Contents(data_ + "HORSE.IDX"), horses);
    // The temporary file is made beside the output, which for the database rows is the data
    // folder. One left behind would be a thirteenth name here.
    EXPECT_EQ(FilesIn(data_).size(), 12u);
}

// A write that fails part way (here: the file size limit, as a full disk
// would) leaves the output's name as it was and no temporary file.
TEST_F(ExportProgram, AFailedWriteLeavesNoFile) {
    struct Case {
        const char* what;
        bool existing;
    };
    // The first row leaves no file, so the second starts from an empty folder. With --force given,
    // the second shows that an old file is given up only at the rename, not when the writing
    // starts.
    const Case cases[] = {{"new output", false}, {"existing output kept", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.existing) std::ofstream(output_) << "the user's own file";
        Launch launch{{"--force", data_, output_}};
        // 65,536 bytes, less than the sample's export needs. The write beyond it fails with an
        // error because InstallInterruptCleanup has SIGXFSZ ignored; otherwise the signal would
        // end the program without a report.
        launch.fileSizeLimit = 64 * 1024;
        const Ended run = RunProgram(launch);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        // rfind from position 0 asks whether the text begins with this. The reason after it is
        // left open, as its wording comes from SQLite or the system.
        EXPECT_EQ(run.err.rfind("racelens-export: cannot write " + output_ + ": ", 0), 0u)
            << run.err;
        EXPECT_EQ(FilesIn(outFolder_), c.existing ? std::vector<std::string>{"racing.sqlite"}
                                                  : std::vector<std::string>{});
        if (c.existing) {
            EXPECT_EQ(Contents(output_), "the user's own file");
        }
    }
}

// Interrupted while it writes: ended by the signal, and nothing left.
TEST_F(ExportProgram, AnInterruptedExportLeavesNoFile) {
    struct Case {
        const char* what;
        int signal;
    };
    const Case cases[] = {{"interrupt", SIGINT}, {"terminate", SIGTERM}, {"hang-up", SIGHUP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set by the callback below, which polls the output folder until a name with ".part-"
        // turns up. Waiting for that name, not for a fixed time, places the signal after the
        // file's creation on slow and fast machines alike.
        bool sawTemporary = false;
        const Ended run = RunProgram({{data_, output_}}, [&](pid_t child) {
            // The signal goes once the temporary file is there.
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!sawTemporary && std::chrono::steady_clock::now() < give_up) {
                for (const std::string& name : FilesIn(outFolder_))
                    sawTemporary = sawTemporary || name.find(".part-") != std::string::npos;
                // A short pause, so that the signal follows soon after the file appears and the
                // export is still at work.
                if (!sawTemporary) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            ::kill(child, c.signal);
        });
        // If this fails, the signal went out after the 30 seconds were over, and the checks below
        // say nothing about an interrupted write.
        EXPECT_TRUE(sawTemporary);
        // Ending by the signal itself, not by an exit status, is what OnInterrupt gets by
        // restoring the default action and raising the signal again.
        EXPECT_EQ(run.signal, c.signal);
        EXPECT_EQ(FilesIn(outFolder_), std::vector<std::string>{});
    }
}

using Damage = std::function<void(const std::string& folder)>;

// Damage to a database folder: one field of record n of file set to value.
template <typename Field, size_t N>
Damage SetField(const char* file, uint64_t n, typename Field::Value value) {
    // Captures by value, because the Damage is kept in a table and run long after this call has
    // returned. N is the record's size in bytes and has to fit the file: 8 for the chart map, 32
    // for the horse index, 4 for the horse map, 2 for the trainer map.
    return [=](const std::string& folder) {
        dbwriter::PatchRecord<N>(
            folder + file, n, [&](std::array<uint8_t, N>& record) { Field::Put(record, value); });
    };
}

// The header record of the chart file's last race, and of the race of map
// record 1.
int32_t LastHeader(const std::string& folder) {
    Charts charts;
    charts.OpenChartFiles(folder);
    int32_t last = 0;
    MapRecord entry;
    // Entries count from 1, as record 0 is the map's header. The two run counts are added as
    // 64-bit numbers so that the sum cannot overflow. The largest header record found belongs to
    // the race that lies last in the chart file.
    for (int64_t n = 1; n <= int64_t{charts.n1()} + charts.n2(); ++n) {
        charts.ReadChartMap(n, entry);
        last = std::max(last, MapEntryHeader(entry));
    }
    return last;
}
int32_t FirstEntryHeader(const std::string& folder) {
    Charts charts;
    charts.OpenChartFiles(folder);
    MapRecord entry;
    charts.ReadChartMap(1, entry);
    return MapEntryHeader(entry);
}

// The file named in a report is the one where reading failed, which need not be the one that was
// damaged: an entry of CHART.MAP changed to 4000000 is reported against CHART.IDX, which has no
// such record.
TEST_F(ExportProgram, BrokenDatabasesEndWithOneLineAndStatusOne) {
    auto remove = [](const char* file) -> Damage {
        return [=](const std::string& f) { fs::remove(f + file); };
    };
    // A size need not be a whole number of records. CHART.IDX has records of 32 bytes, so a cut to
    // 70 leaves records 0 and 1 whole and 6 bytes of record 2, the record its report has to name.
    auto cut = [](const char* file, uintmax_t size) -> Damage {
        return [=](const std::string& f) { fs::resize_file(f + file, size); };
    };
    struct Case {
        const char* what;
        Damage damage;
        const char* file;    // named on standard error
        std::string reason;  // found after it
    };
    const std::string missing = ": " + testing::FileNotFoundMessage();
    const Case cases[] = {
        {"no database at all", [](const std::string& f) { fs::remove_all(f); }, "CHART.MAP",
         missing},
        {"missing horse map", remove("HORSE.MAP"), "HORSE.MAP", missing},
        {"missing trainers' horse lists", remove("Barn.IDX"), "Barn.IDX", missing},
        {"missing jockeys' list map", remove("Jock.MAP"), "Jock.MAP", missing},
        {"empty chart map", cut("CHART.MAP", 0), "CHART.MAP", ", record 0: "},
        {"chart file cut mid-record", cut("CHART.IDX", 70), "CHART.IDX", ", record 2: "},
        {"chart map N1 beyond the file",
         SetField<chart_map_header::FirstRunCount, 8>(kChartMapFile, 0, 0x7FFFF), "CHART.MAP",
         ", record "},
        {"negative horse index run counts",
         [](const std::string& f) {
             // The two counts add up to -2, so the total is negative as well as the first count.
             // The report is expected for record 0, the header that holds them.
             SetField<horse_index_header::FirstRunCount, 32>(kHorseIndexFile, 0, -5)(f);
             SetField<horse_index_header::SecondRunCount, 32>(kHorseIndexFile, 0, 3)(f);
         },
         "HORSE.IDX", ", record 0: damaged file"},
        {"negative chart map run counts",
         [](const std::string& f) {
             SetField<chart_map_header::FirstRunCount, 8>(kChartMapFile, 0, -4)(f);
             SetField<chart_map_header::SecondRunCount, 8>(kChartMapFile, 0, 2)(f);
         },
         "CHART.MAP", ", record 0: damaged file"},
        {"a map entry beyond CHART.IDX",
         SetField<chart_map_entry::HeaderRecord, 8>(kChartMapFile, 1, 4000000), "CHART.IDX",
         ", record 4000000: "},
        {"a starter count past the end of the file",
         [](const std::string& f) {
             // The last race is chosen because nothing follows its block: 250 starters must run
             // past the end of the file. On an earlier race they could run into the records of
             // later ones instead.
             dbwriter::PatchRecord<32>(f + kChartIndexFile, static_cast<uint64_t>(LastHeader(f)),
                                       [](Record32& r) { chart_header::Starters::Put(r, 250); });
         },
         "CHART.IDX", ", record "},
        {"a horse map entry beyond HORSE.IDX",
         SetField<horse_map::IndexRecord, 4>(kHorseMapFile, 1, 900000), "HORSE.IDX",
         ", record 900000: "},
        {"a trainer map entry beyond trainer.IDX",
         SetField<person_map::IndexRecord, 2>(kTrainerMapFile, 1, 0xFFFF), "trainer.IDX",
         ", record 65535: "},
        {"a horse list beyond Jock.IDX",
         SetField<horse_list_map::FirstRecord, 4>(kJockeyListMapFile, 1, 0xFFFF), "Jock.IDX",
         ", record 65535: "},
        {"two races on the same records",
         [](const std::string& f) {
             // If the first entry's race has its header at record 40, the second entry is pointed
             // at 41, a record that already belongs to the first race's block.
             SetField<chart_map_entry::HeaderRecord, 8>(kChartMapFile, 2,
                                                        FirstEntryHeader(f) + 1)(f);
         },
         "CHART.IDX", ": a record of two race blocks"},
        {"two trainers' lists on the same records",
         [](const std::string& f) {
             // Reads where the first trainer's list begins and gives the second trainer the same
             // start, so both lists claim that record. The files are closed before the map is
             // changed.
             Trainers trainers;
             trainers.OpenTrainerFiles(f, true);
             const uint32_t first = trainers.ReadBarnMap(1);
             trainers.CloseTrainerFiles();
             SetField<horse_list_map::FirstRecord, 4>(kTrainerListMapFile, 2, first)(f);
         },
         "Barn.IDX", ": a record of two horse lists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each row, so that damage does not add up; this also brings back the
        // folder that the first row removes.
        dbwriter::WriteDatabase(data_, sample_->db);
        c.damage(data_);
        const Ended run = RunProgram({{data_, output_}});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        const std::string named = "racelens-export: cannot read " + data_ + c.file;
        EXPECT_EQ(run.err.rfind(named, 0), 0u) << run.err;
        // Searched from the end of the expected opening, so the reason has to come after the
        // file's name and cannot be matched by part of the path.
        EXPECT_NE(run.err.find(c.reason, named.size()), std::string::npos) << run.err;
        EXPECT_EQ(FilesIn(outFolder_), std::vector<std::string>{});
    }
}

// Maps that lead to fewer horses or races than the records name: the
// export says what they leave out, and writes it only when asked to.
TEST_F(ExportProgram, MapsThatLeaveOutHorsesOrRacesAreReported) {
    struct Case {
        const char* what;
        Damage damage;
        std::vector<std::string> named;  // in the report, after "the maps leave out"
    };
    const std::string horseMap = data_ + kHorseMapFile;
    const Case cases[] = {
        {"a horse map cut to half its records",
         [](const std::string& f) {
             // Entries are 4 bytes, and dividing by 8 first keeps the new size a multiple of 4. A
             // map of 4,004 bytes, or 1,001 entries, is cut to 2,000 bytes, or 500 entries.
             const uintmax_t bytes = fs::file_size(f + kHorseMapFile);
             fs::resize_file(f + kHorseMapFile, bytes / 8 * 4);
         },
         {" horses of " + data_ + kHorseIndexFile,
          " horse numbers that starters or horse lists name (" + horseMap + ")"}},
        {"one horse number that leads to no record",
         SetField<horse_map::IndexRecord, 4>(kHorseMapFile, 1, 0),
         {" 1 of the " + SampleHorses() + " horses of " + data_ + kHorseIndexFile}},
        {"a chart map of its older half",
         [](const std::string& f) {
             Charts charts;
             charts.OpenChartFiles(f);
             // The header is rewritten to a first run of half the entries and an empty second run.
             // With runs of 300 and 100 the map then claims 200 and 0, so entries 201 to 400 are
             // no longer reached, though the file keeps its length.
             const int32_t half = (charts.n1() + charts.n2()) / 2;
             charts.CloseChartFiles();
             SetField<chart_map_header::FirstRunCount, 8>(kChartMapFile, 0, half)(f);
             SetField<chart_map_header::SecondRunCount, 8>(kChartMapFile, 0, 0)(f);
         },
         {" races that starters or horses name (" + data_ + kChartMapFile + ")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dbwriter::WriteDatabase(data_, sample_->db);
        c.damage(data_);
        // The row before has written an export here with --keep-going. If it stayed, the next run
        // would be refused because the output exists, before the maps were read.
        fs::remove(output_);
        const Ended refused = RunProgram({{data_, output_}});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(Lines(refused.err), 1u) << refused.err;
        EXPECT_EQ(refused.err.rfind("racelens-export: " + output_ +
                                        " is not written: the maps leave out ",
                                    0),
                  0u)
            << refused.err;
        EXPECT_NE(refused.err.find("; --keep-going writes the rest\n"), std::string::npos)
            << refused.err;
        EXPECT_EQ(FilesIn(outFolder_), std::vector<std::string>{});

        // Needs no --force, because the refused run left nothing under the output's name. A
        // warning about gaps still goes with status 0.
        const Ended written = RunProgram({{"--keep-going", data_, output_}});
        EXPECT_EQ(written.status, 0);
        EXPECT_EQ(Lines(written.err), 1u) << written.err;
        EXPECT_EQ(written.err.rfind("racelens-export: the maps leave out ", 0), 0u) << written.err;
        // Both reports take this part from LeftOutText, so the same pieces are looked for in each.
        for (const std::string& named : c.named) {
            EXPECT_NE(refused.err.find(named), std::string::npos) << refused.err;
            EXPECT_NE(written.err.find(named), std::string::npos) << written.err;
        }
        // Leaving out horses or races must still give a well-formed SQLite file.
        EXPECT_EQ(One(output_, "PRAGMA integrity_check"), "ok");
    }
}

// A data folder of a long path is read whole, and named in full when it
// fails.
TEST_F(ExportProgram, ADataFolderWithALongPath) {
    // The length is in a single folder name of 150 characters, within the 255 that common file
    // systems allow for one name.
    const std::string deep = folder_.path() + std::string(150, 'd') + "/Data/";
    dbwriter::WriteDatabase(deep, sample_->db);
    // A relative output stays where it was named, whatever folder is read.
    Launch launch{{deep, "racing.sqlite"}};
    launch.folder = outFolder_;
    const Ended run = RunProgram(launch);
    EXPECT_EQ(run.status, 0) << run.err;
    // The program was started in the output folder, so the relative name it was given and output_
    // are the same file.
    EXPECT_EQ(One(output_, "SELECT count(*) FROM horses"), SampleHorses());

    fs::remove(deep + "Barn.MAP");
    // An output that exists is refused before the database is opened, and the report would then
    // not be about Barn.MAP.
    fs::remove(output_);
    const Ended broken = RunProgram({{deep, output_}});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err.rfind("racelens-export: cannot read " + deep + "Barn.MAP: ", 0), 0u)
        << broken.err;
}

}  // namespace
}  // namespace racelens::exporter
