// Builds a database folder from the input and does what the programs do with
// it. Every outcome must be a result or the library's IoError: anything else
// (a crash, a sanitizer report, another exception) is a finding.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "byte_order.h"
#include "charts.h"
#include "console_text.h"
#include "fuzz_input.h"
#include "horses.h"
#include "io_error.h"
#include "persons.h"
#include "session.h"
#include "utilities.h"

using namespace racelens;

namespace {

// Made on the first call and reused for every later input in this process. The trailing slash lets
// file names be appended directly, and the pattern is a writable array because mkdtemp fills in
// the X's in place.
std::string Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/racelens-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        return std::string(pattern) + "/";
    }();
    return folder;
}

// Pairs parts with file names by index, so there must be at least as many parts as names.
// Truncating keeps bytes of a longer earlier input from surviving into this one.
void WriteFiles(const std::vector<std::string_view>& parts) {
    for (size_t i = 0; i < fuzz::kFileNames.size(); ++i) {
        std::ofstream out(Folder() + fuzz::kFileNames[i], std::ios::binary | std::ios::trunc);
        out.write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
    }
}

// Query bytes taken four at a time, as keys and numbers.
class Query {
  public:
    explicit Query(std::string_view bytes) : bytes_(bytes) {}
    // Never runs out: bytes past the end read as zero. With two bytes left, b holds those two and
    // then 0, 0.
    uint32_t Next() {
        uint8_t b[4] = {};
        for (uint8_t& x : b)
            x = at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) : 0;
        return ReadBE32(b);
    }
    // Gives 1 to 29 characters of any byte value, each using up four query bytes and keeping the
    // low eight bits. A drawn length of 0, as from an exhausted query, gives "A".
    std::string Name() {
        const size_t n = Next() % 30;
        std::string name;
        for (size_t i = 0; i < n; ++i)
            name += static_cast<char>(Next() & 0xFF);
        return name.empty() ? "A" : name;
    }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// Swallows IoError alone, so any other exception reaches the fuzzer. An inner guard lets the next
// lookup run after one fails; the outer one ends the whole block when opening fails.
template <typename F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const IoError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> parts =
        fuzz::SplitInput(std::string_view(reinterpret_cast<const char*>(data), size));
    WriteFiles(parts);
    // The last part drives the lookups. They share one cursor, so adding or reordering calls
    // changes which bytes the later ones get.
    Query query(parts.back());
    const std::string folder = Folder();

    Guarded([&] {
        Horses horses;
        horses.OpenHorseFiles(folder);
        Record32 horse;
        for (int i = 0; i < 3; ++i)
            Guarded([&] { horses.FindHorse(query.Name(), horse); });
        // The remainder keeps the number below 1,048,576, that is, within 20 bits.
        Guarded([&] { horses.HorseOfNumber(query.Next() % 0x100000, horse); });
    });
    Guarded([&] {
        Charts charts;
        charts.OpenChartFiles(folder);
        Record32 record;
        for (const int mode : {0, 5, 10, 16, 7})
            Guarded([&] { charts.FindRace(query.Next(), static_cast<uint16_t>(mode), record); });
        Guarded([&] { FollowHorseRaces(charts, query.Next(), ReadChartDateRange(charts).first); });
    });
    Guarded([&] {
        Jockeys jockeys;
        Trainers trainers;
        jockeys.OpenJockeyFiles(folder, true);
        PersonEntry entry;
        Guarded([&] { jockeys.FindJockey(query.Name(), entry); });
        Guarded([&] { jockeys.JockeyNameOfNumber(static_cast<uint16_t>(query.Next())); });
        Guarded([&] { HorseList(jockeys, static_cast<uint16_t>(query.Next())); });
        // Opened after the jockey lookups, so a failure here doesn't keep those from running.
        trainers.OpenTrainerFiles(folder, true);
        Guarded([&] { trainers.FindTrainer(query.Name(), entry); });
        Guarded([&] { trainers.TrainerNameOfNumber(static_cast<uint16_t>(query.Next())); });
        Guarded([&] { HorseList(trainers, static_cast<uint16_t>(query.Next())); });
    });
    Guarded([&] {
        // The console tool's whole lookup, for a name the index may hold.
        std::ostringstream out;
        quickie::ConsoleText console(out, quickie::ConsoleEncoding::kUtf8);
        // A constant in place of a changing value keeps a run repeatable for the same input.
        quickie::Session session(console, [] { return uint16_t{17000}; });
        Horses horses;
        std::string name;
        // If this fails before a name is read, name stays empty and the session still runs, with a
        // blank first line.
        Guarded([&] {
            horses.OpenHorseFiles(folder);
            if (horses.n1() > 0) {
                Record32 record;
                horses.ReadHorseRecord(1, record);
                name.assign(reinterpret_cast<const char*>(record.data()), 16);
                UnpackName(name, 255, 24);
            }
        });
        // The query's name may itself contain newline bytes, so the session can be given more than
        // two lines.
        std::istringstream in(name + "\n" + query.Name() + "\n");
        session.Run(folder, in);
    });
    return 0;
}
