/*
 * Turns the arguments of make_sample into a CommandLine, reading them from left to right over the
 * defaults. Numbers and dates go through Number and Day, which throw std::invalid_argument rather
 * than clamp a bad value. The output folder is checked only after the whole list is read, so that
 * help and version work without one. The default last day is passed in by the caller, which can
 * get it from Yesterday, so parsing itself does not read the clock.
 */
#include "command_line.h"

#include <charconv>
#include <ctime>
#include <stdexcept>

#include "utilities.h"

namespace racelens::sample {

namespace {

// Both limits are inclusive. from_chars skips no blanks and takes no sign for an unsigned type,
// and ptr must reach the end, so " 5", "-5" and "5x" are all refused; a number too large for 64
// bits sets ec.
uint64_t Number(const std::string& option, const std::string& text, uint64_t lo, uint64_t hi) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) {
        throw std::invalid_argument(option + " wants a whole number from " + std::to_string(lo) +
                                    " to " + std::to_string(hi) + ", not \"" + text + "\"");
    }
    return value;
}

uint16_t Day(const std::string& text) {
    // The declared return type lets callers write return fail(), although the lambda always
    // throws.
    auto fail = [&]() -> uint16_t {
        throw std::invalid_argument(
            "--last-day wants a date YYYY-MM-DD from 1992-01-01 to "
            "2099-12-31, not \"" +
            text + "\"");
    };
    // Length, dashes and digits are checked first, so the std::stoi calls below cannot fail.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return fail();
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return fail();
    const auto year = static_cast<uint16_t>(std::stoi(text.substr(0, 4)));
    const auto month = static_cast<uint16_t>(std::stoi(text.substr(5, 2)));
    const auto dayOfMonth = static_cast<uint16_t>(std::stoi(text.substr(8, 2)));
    if (year < 1992 || year > 2099 || month < 1 || month > 12 || dayOfMonth < 1) return fail();
    const uint16_t day = DateToDay(month, dayOfMonth, year);
    // The range check lets through days up to 99; only a date that survives the round trip is
    // accepted.
    if (DayToDate(day) != CalendarDate{month, dayOfMonth, year}) return fail();  // 31 April
    return day;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, uint16_t yesterday) {
    CommandLine line;
    line.options.lastDay = yesterday;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::string value;
        bool hasValue = false;
        // Splits "--seed=7" into "--seed" and "7" at the first equals sign, so a value may contain
        // more of them. The value is copied before resize cuts it off.
        if (const size_t eq = option.find('=');
            option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.resize(eq);
            hasValue = true;
        }
        if (option == "--help" || option == "-h") {
            line.help = true;
            continue;
        }
        if (option == "--version") {
            line.version = true;
            continue;
        }
        // Checked before a value is looked for, so an unknown last argument is reported as
        // unknown. It also leaves --last-day as the only option for the final else.
        const bool known = option == "--out" || option == "--seed" || option == "--horses" ||
                           option == "--races" || option == "--trainers" || option == "--jockeys" ||
                           option == "--last-day";
        if (!known) throw std::invalid_argument("unknown option \"" + args[i] + "\"");
        if (!hasValue) {
            if (i + 1 >= args.size()) throw std::invalid_argument(option + " wants a value");
            // Stepping i keeps the loop from reading the value as an option of its own.
            value = args[++i];
        }
        SampleOptions& o = line.options;
        if (option == "--out") {
            if (value.empty()) throw std::invalid_argument("--out wants a folder");
            line.folder = value;
        } else if (option == "--seed") {
            o.seed = Number(option, value, 0, UINT64_MAX);
        } else if (option == "--horses") {
            o.horses = static_cast<uint32_t>(Number(option, value, 1, kMaxHorses));
        } else if (option == "--races") {
            o.races = static_cast<uint32_t>(Number(option, value, 1, kMaxRaces));
        } else if (option == "--trainers") {
            o.trainers = static_cast<uint32_t>(Number(option, value, 1, kMaxTrainers));
        } else if (option == "--jockeys") {
            o.jockeys = static_cast<uint32_t>(Number(option, value, 1, kMaxJockeys));
        } else {
            o.lastDay = Day(value);
        }
    }
    // The folder may still be empty here. A bad argument anywhere in the list has already thrown,
    // even after --help.
    if (line.help || line.version) return line;
    if (line.folder.empty()) throw std::invalid_argument("--out FOLDER/ is required");
    // back() needs a non-empty string, which the check above ensures.
    const char end = line.folder.back();
    if (end != '/' && end != '\\') line.folder += '/';
    return line;
}

uint16_t Yesterday() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
    const uint16_t today =
        DateToDay(static_cast<uint16_t>(local->tm_mon + 1), static_cast<uint16_t>(local->tm_mday),
                  static_cast<uint16_t>(local->tm_year + 1900));
    return static_cast<uint16_t>(today - 1);
}

// The ranges and defaults are written out by hand, so a change to the limits or to SampleOptions
// must be repeated here.
std::string UsageText() {
    return "usage: make_sample --out FOLDER/ [options]\n"
           "Writes a sample racing database (all twelve files) into FOLDER, which is\n"
           "created when missing. The same options give the same files.\n"
           "\n"
           "  --out FOLDER/       where to write (required)\n"
           "  --seed N            seed of the generator (default 1)\n"
           "  --horses N          horses, 1 to 524287 (default 3000)\n"
           "  --races N           races, 1 to 1048575 (default 3000); a chart file holds\n"
           "                      about 380000 races, more are cut to that\n"
           "  --trainers N        trainers, 1 to 32767 (default 250)\n"
           "  --jockeys N         jockeys, 1 to 16383 (default 120)\n"
           "  --last-day DATE     last race day, YYYY-MM-DD (default yesterday)\n"
           "  --help              this text\n"
           "  --version           the version\n";
}

}  // namespace racelens::sample
