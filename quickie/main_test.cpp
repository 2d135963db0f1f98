// The program itself on hostile surroundings: output that cannot be
// written, input that cannot be read, a memory limit, strange files and
// folders in the data folder, arguments it does not use.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "charts.h"
#include "database_files.h"
#include "horses.h"
#include "quickie_test_database.h"
#include "sample.h"
#include "temp_folder.h"
#include "writer.h"

namespace racelens::quickie {
namespace {

// Where the program's standard output goes.
enum class Output { kFile, kFullDisk, kClosed, kPipeWithoutReader };

// How a run ended and what it wrote. A status of -1 means that the program did not exit by itself,
// for example when a signal ended it.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path) {
    // A file that does not exist reads as empty, which is what out becomes when standard output
    // went elsewhere.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program with args, standard input from the file input (or
// closed when empty) and standard output as output says; with an address
// space of addressSpace bytes where that is not 0.
ProgramRun RunQuickie(const std::vector<std::string>& args, const std::string& input,
                      Output output = Output::kFile, uint64_t addressSpace = 0) {
    racelens::testing::TempFolder scratch;
    const std::string outPath = scratch.path() + "out";
    const std::string errPath = scratch.path() + "err";
    int pipeEnds[2] = {-1, -1};
    if (output == Output::kPipeWithoutReader) {
        // Once the reading end is closed below, a write to the other end fails with EPIPE.
        EXPECT_EQ(::pipe(pipeEnds), 0);
        ::close(pipeEnds[0]);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (addressSpace != 0) {
            // Set in the child alone, so that the test process keeps its own address space.
            // Leaving by _exit skips the exit handlers and the buffered output that fork copied
            // from the parent.
            const rlimit limit{addressSpace, addressSpace};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
        }
        // An empty path opens nothing, and the standard input inherited from the test is closed so
        // that the program cannot read it.
        const int in = input.empty() ? -1 : ::open(input.c_str(), O_RDONLY);
        if (in >= 0) {
            ::dup2(in, 0);
        } else {
            ::close(0);
        }
        // Standard error goes to a file whatever the output is, so that the report can be read
        // even when standard output fails.
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, 2);
        switch (output) {
            case Output::kFile:
                ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
                break;
            case Output::kFullDisk:
                ::dup2(::open("/dev/full", O_WRONLY), 1);
                break;
            case Output::kClosed:
                ::close(1);
                break;
            // An ignored signal stays ignored across execv, so the write returns EPIPE; by default
            // SIGPIPE would end the program before it could report.
            case Output::kPipeWithoutReader:
                ::signal(SIGPIPE, SIG_IGN);
                ::dup2(pipeEnds[1], 1);
                break;
        }
        std::vector<char*> argv = {const_cast<char*>(QUICKIE_PROGRAM)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        // execv finds the end of the arguments by this null pointer. It returns only on failure,
        // which then shows as status 127.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    ProgramRun run;
    // WEXITSTATUS has a meaning only for a process that exited; a crash becomes -1 and so fails a
    // comparison with 0, 1 or 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

// Counts the lines of a report: "\nQuickie: out of memory\n" gives 1, as the empty line in front
// does not count.
size_t NonEmptyLines(const std::string& text) {
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        n += !line.empty();
    return n;
}

class QuickieSurroundings : public ::testing::Test {
  protected:
    // data_ is built from scratch_ and so must stay declared after it. Its last "/" is needed, as
    // the program puts file names straight after the prefix.
    QuickieSurroundings() : data_(scratch_.path() + "Data/") {}
    void WriteDatabase(const dbwriter::DatabaseDescription& db = testing::SmallDatabase()) {
        dbwriter::WriteDatabase(data_, db);
    }
    // Returns the path of a file holding text. Each call overwrites the same file, so a test has
    // one input at a time.
    std::string Input(const std::string& text) {
        const std::string path = scratch_.path() + "input";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a program opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    racelens::testing::TempFolder scratch_;
    std::string data_;
};

TEST_F(QuickieSurroundings, OutputThatCannotBeWrittenEndsWithItsReasonAndStatusOne) {
    WriteDatabase();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        Output output;
        // The errno value whose strerror text the report must carry.
        int reason;
    };
    const Case cases[] = {
        {"a full disk", {data_}, Output::kFullDisk, ENOSPC},
        {"a closed output", {data_}, Output::kClosed, EBADF},
        {"a pipe nobody reads, SIGPIPE ignored", {data_}, Output::kPipeWithoutReader, EPIPE},
        {"the help text on a full disk", {"--help"}, Output::kFullDisk, ENOSPC},
        {"the help text to a closed output", {"--help"}, Output::kClosed, EBADF},
    };
    const std::string input = Input("RED ROVER\nBLUE MOON\n\n");
    for (const Case& c : cases) {
        const ProgramRun run = RunQuickie(c.args, input, c.output);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(NonEmptyLines(run.err), 1u) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(std::string("cannot write the output: ") + std::strerror(c.reason)),
                  std::string::npos)
            << c.what << ": " << run.err;
    }
}

// Were a failed read taken for the end of input, the program would end with status 0 and no
// report. A folder can be opened for reading, but reading it fails with EISDIR.
TEST_F(QuickieSurroundings, InputThatCannotBeReadIsNoEndOfInput) {
    WriteDatabase();
    struct Case {
        const char* what;
        std::string input;  // a path, or none for a closed input
        int reason;
    };
    const Case cases[] = {
        {"a folder", scratch_.path(), EISDIR},
        {"a closed input", "", EBADF},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunQuickie({data_}, c.input);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(NonEmptyLines(run.err), 1u) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(std::string("cannot read the input: ") + std::strerror(c.reason)),
                  std::string::npos)
            << c.what << ": " << run.err;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Some compilers tell of the sanitizer by a macro, others through __has_feature, which is tested
// on a line of its own because a compiler without it could not parse the call.
#define RACELENS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RACELENS_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef RACELENS_ADDRESS_SANITIZER
TEST_F(QuickieSurroundings, ALineLongerThanTheMemoryLimitIsSkippedAndTheNamesAfterItLookedUp) {
    // (The address sanitizer reserves more address space than the limit.)
    WriteDatabase();
    const std::string out = scratch_.path() + "out";
    // One line of 300 million zero bytes, then a name and an empty line to end. The limit of
    // 200000 kilobytes is below the line's length and, set in a subshell, holds for the program
    // and not for head; exec puts the program in that subshell's place, so that its status becomes
    // the command's.
    const std::string command =
        "{ head -c 300000000 /dev/zero; printf '\\nRED ROVER\\n\\n'; } | "
        "(ulimit -v 200000 && exec " +
        std::string(QUICKIE_PROGRAM) + " --encoding=cp437 " + data_ + ") >" + out + " 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << Slurp(out);
    EXPECT_NE(Slurp(out).find("RED ROVER"), std::string::npos) << Slurp(out);
}
#endif

#ifndef RACELENS_ADDRESS_SANITIZER
// A list of names where address space is short: the files are not loaded
// ahead, or fewer threads start, and the output stays the same; where not
// even that fits, the program ends with its one-line report.
TEST_F(QuickieSurroundings, AListWhereAddressSpaceIsShortPrintsTheSameOrEndsWithAReport) {
    sample::SampleOptions options;
    options.horses = 20000;
    options.races = 15000;
    options.lastDay = testing::LastRaceDay();
    WriteDatabase(sample::GenerateSample(options).db);
    std::string names;
    {
        Horses horses;
        horses.OpenHorseFiles(data_);
        const int64_t total = int64_t{horses.n1()} + horses.n2();
        for (int64_t i = 0; i < 600; ++i) {
            Record32 record;
            horses.ReadHorseRecord(1 + (i * 7919) % total, record);
            names += HorseName(record) + "\n";
        }
    }
    const std::string input = Input(names);
    const ProgramRun unlimited = RunQuickie({"--encoding=cp437", data_}, input);
    ASSERT_EQ(unlimited.status, 0) << unlimited.err;
    size_t same = 0;
    // From 16 to 128 megabytes in steps of 4, which makes 29 runs; the shift by 20 turns megabytes
    // into bytes, 16 into 16777216.
    for (uint64_t megabytes = 16; megabytes <= 128; megabytes += 4) {
        const ProgramRun run =
            RunQuickie({"--encoding=cp437", data_}, input, Output::kFile, megabytes << 20);
        if (run.status == 0) {
            EXPECT_EQ(run.out, unlimited.out) << megabytes << " MB";
            ++same;
        } else {
            // Too little memory must end in a report and status 1, neither in a crash (-1) nor in
            // a failed start (126 or 127).
            EXPECT_EQ(run.status, 1) << megabytes << " MB";
            EXPECT_NE(run.err.find("\nQuickie: "), std::string::npos) << megabytes << " MB";
        }
    }
    // Without this the test would pass even if each limit ended in a report.
    EXPECT_GT(same, 10u);
}
#endif

TEST_F(QuickieSurroundings, AFolderPathOfAnyLengthIsUsedWhole) {
    const std::string folder = scratch_.LongPath(200);
    dbwriter::WriteDatabase(folder, testing::SmallDatabase());
    // A decoy where the path cut to 127 characters would lead, of another date.
    dbwriter::DatabaseDescription decoy = testing::SmallDatabase();
    // A run that opened the decoy would print a date 100 days earlier.
    for (dbwriter::RaceDescription& race : decoy.races)
        race.day = static_cast<uint16_t>(race.day - 100);
    dbwriter::WriteDatabase(folder.substr(0, 127), decoy);

    const ProgramRun run = RunQuickie({"--encoding=cp437", folder}, Input("\n"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 24), "\n\n    Sat 14-Mar-2020\n\n\n");

    // With one file gone, the report shows whether the path is kept whole in messages too.
    std::filesystem::remove(folder + kHorseMapFile);
    const ProgramRun missing = RunQuickie({"--encoding=cp437", folder}, Input("\n"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read " + folder + kHorseMapFile + ": "), std::string::npos)
        << missing.err;
}

TEST_F(QuickieSurroundings, AFolderWithoutItsSeparatorIsNamedInTheMessage) {
    WriteDatabase();
    // Without the last "/" the file names run together with "Data" and lead to files beside the
    // folder, where there are none.
    const std::string folder = data_.substr(0, data_.size() - 1);
    const ProgramRun run = RunQuickie({"--encoding=cp437", folder}, Input("\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot read " + folder + kChartMapFile + ": "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("; the data folder prefix must end with \"/\" (" + data_ + ")\n"),
              std::string::npos)
        << run.err;

    // A prefix that names no folder is a prefix of file names: no hint.
    const ProgramRun files = RunQuickie({"--encoding=cp437", data_ + "old"}, Input("\n"));
    EXPECT_EQ(files.status, 1);
    EXPECT_EQ(files.err.find("must end with"), std::string::npos) << files.err;
}

TEST_F(QuickieSurroundings, StrangeAndDamagedFilesAreNamedAtOnce) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const std::string& path)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO", kChartMapFile,
         [](const std::string& path) {
             // Opening a FIFO for reading normally waits until something opens it for writing, so
             // a program that simply opened it would hang.
             std::filesystem::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         "not a regular file"},
        {"a link to a device", kHorseIndexFile,
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_symlink("/dev/zero", path);
         },
         "not a regular file"},
        {"a sparse chart map claiming 268 million races", kChartMapFile,
         [](const std::string& path) {
             // 0x10000000 is 268435456 races. The file is stretched to match, 8 * 268435457 =
             // 2147483656 bytes, so that its size agrees with the count and cannot give the damage
             // away.
             dbwriter::PatchRecord<8>(path, 0, [](MapRecord& header) {
                 chart_map_header::FirstRunCount::Put(header, 0x10000000);
             });
             std::filesystem::resize_file(path, uint64_t{8} * (0x10000000 + 1));
         },
         "damaged file"},
        {"negative horse index run counts", kHorseIndexFile,
         [](const std::string& path) {
             dbwriter::PatchRecord<32>(path, 0, [](Record32& header) {
                 // The two counts add up to -2, although the second by itself is positive.
                 horse_index_header::FirstRunCount::Put(header, -5);
                 horse_index_header::SecondRunCount::Put(header, 3);
             });
         },
         "damaged file"},
        {"negative chart map run counts", kChartMapFile,
         [](const std::string& path) {
             dbwriter::PatchRecord<8>(path, 0, [](MapRecord& header) {
                 chart_map_header::FirstRunCount::Put(header, -4);
                 chart_map_header::SecondRunCount::Put(header, 2);
             });
         },
         "damaged file"},
    };
    for (const Case& c : cases) {
        // Each case starts from a newly written database, since the one before replaced or patched
        // a file.
        std::filesystem::remove_all(data_);
        WriteDatabase();
        const std::string path = data_ + c.file;
        c.damage(path);
        // A FIFO held open at both ends here, so that a program that waits
        // for a writer goes on and shows what it made of it.
        const int held = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        const ProgramRun run = RunQuickie({data_}, Input("RED ROVER\n"));
        if (held >= 0) ::close(held);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(NonEmptyLines(run.err), 1u) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(path), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << ": " << run.err;
    }
}

TEST_F(QuickieSurroundings, AnEmptyDatabaseOpensAndHoldsNoHorse) {
    dbwriter::DatabaseDescription empty;
    empty.trainers = testing::SmallDatabase().trainers;
    empty.jockeys = testing::SmallDatabase().jockeys;
    WriteDatabase(empty);
    const ProgramRun run = RunQuickie({"--encoding=cp437", data_}, Input("RED ROVER\n\n"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The date of day 0, which start-up takes when the map has no race.
    const std::string prompt = "\n\n        Horse:  ";
    // The unknown name brings only a line end between the two prompts; the name itself does not
    // show, since the input comes from a file.
    EXPECT_EQ(run.out, "\n\n    Wed 28-Nov-1973\n\n\n" + prompt + "\n" + prompt + "\n\n");
}

TEST_F(QuickieSurroundings, ASecondDataFolderIsRefused) {
    WriteDatabase();
    const ProgramRun run = RunQuickie({data_, scratch_.path()}, Input("RED ROVER\n"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(scratch_.path() + " is not used"), std::string::npos) << run.err;
    // Refused before the session is made, so not even the date is printed.
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace racelens::quickie
