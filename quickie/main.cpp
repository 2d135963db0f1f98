// Quickie: prints a horse's recent races for each name typed at its prompt.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <ostream>
#include <string>

#include "clock.h"
#include "console_text.h"
#include "io_error.h"
#include "racelens_version.h"
#include "session.h"
#include "thread_memory.h"
#include "standard_streams.h"

namespace {

const char kUsage[] =
    "Usage: Quickie [--encoding=utf8|cp437] [DATA-FOLDER-PREFIX]\n"
    "\n"
    "Opens the racing database in DATA-FOLDER-PREFIX and prints the recent races of\n"
    "each horse whose full name is typed at the prompt. The prefix is put in front of\n"
    "the file names as it stands, so it ends with the path separator (for example\n"
    "/home/me/Data/); without one the files are opened in the current folder.\n"
    "An empty line or the end of input ends the program.\n"
    "\n"
    "  --encoding=utf8   write the box characters as UTF-8\n"
    "  --encoding=cp437  write them as code page 437 bytes\n"
    "                    (default: UTF-8 when the console's character set is UTF-8)\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

// The file names are the prefix with the names put after it: a folder named
// without its separator leads to files beside it, which the message says.
std::string PrefixHint(const std::string& prefix) {
    using racelens::quickie::kPathSeparators;
    // No hint where the prefix is empty (the current folder) or already ends with a separator.
    if (prefix.empty() || std::string(kPathSeparators).find(prefix.back()) != std::string::npos)
        return {};
    // The overload with an error code does not throw when the path cannot be examined; this runs
    // inside a handler of main, where a new exception would not be caught by the handlers beside
    // it.
    std::error_code error;
    if (!std::filesystem::is_directory(prefix, error)) return {};
    const char separator = kPathSeparators[0];
    return std::string("; the data folder prefix must end with \"") + separator + "\" (" + prefix +
           separator + ")";
}

// One line on standard error, after what standard output still holds.
int Fail(std::ostream& out, const std::string& line) {
    // The stream throws when a write fails, but the reason already being reported matters more, so
    // a second failure is dropped.
    try {
        out.flush();
    } catch (const std::exception&) {
    }
    // The leading line end puts the message on a line of its own when a prompt still stands on the
    // current one.
    std::cerr << "\nQuickie: " << line << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace racelens;
    quickie::SetUpThreadMemory();
    quickie::WriteLineEndsAsTheyAre();
    quickie::StandardOutput output(stdout);
    std::ostream out(&output);
    // Without this the stream would swallow an exception from its buffer and only set badbit; now
    // it is passed on to the handlers below.
    out.exceptions(std::ios::badbit);
    quickie::StandardInput input(stdin);
    std::istream in(&input);
    // Outside the try block because the handler for IoError needs it for the hint.
    std::string prefix;
    try {
        bool havePrefix = false;
        bool optionsEnded = false;
        std::optional<quickie::ConsoleEncoding> encoding;
        // Arguments are acted on in order: of two encodings the last counts, and --help ends the
        // program before a wrong argument after it is seen.
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (!optionsEnded && arg == "--") {
                optionsEnded = true;
            } else if (!optionsEnded && arg == "--help") {
                out << kUsage;
                // Flushed inside the try block, so that help that cannot be written ends with a
                // report and status 1.
                out.flush();
                return 0;
            } else if (!optionsEnded && arg == "--version") {
                out << "Quickie (Racelens) " << kRacelensVersion << "\n";
                out.flush();
                return 0;
            } else if (!optionsEnded && arg == "--encoding=utf8") {
                encoding = quickie::ConsoleEncoding::kUtf8;
            } else if (!optionsEnded && arg == "--encoding=cp437") {
                encoding = quickie::ConsoleEncoding::kCp437;
            } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
                // A lone "-" is no option but a folder prefix, and after "--" an argument such as
                // "-x" is one too. Wrong usage returns 2, a failure at run time 1.
                std::cerr << "Quickie: unknown option " << arg << "\n\n" << kUsage;
                return 2;
            } else if (havePrefix) {
                std::cerr << "Quickie: one data folder only; " << arg << " is not used\n\n"
                          << kUsage;
                return 2;
            } else {
                prefix = arg;
                // A flag of its own, since an empty argument counts as a prefix too and leaves the
                // string empty.
                havePrefix = true;
            }
        }

        quickie::ConsoleText console(out, encoding ? *encoding : quickie::DetectConsoleEncoding());
        quickie::Session session(console, LocalTodayDayNumber);
        session.Run(prefix, in, quickie::IsTerminal(stdin));
    } catch (const IoError& e) {
        return Fail(out, std::string("cannot read ") + e.what() + PrefixHint(prefix));
    } catch (const quickie::OutputError& e) {
        return Fail(out, std::string("cannot write the output: ") + e.what());
    } catch (const quickie::InputError& e) {
        return Fail(out, std::string("cannot read the input: ") + e.what());
    } catch (const std::bad_alloc&) {
        // Caught before std::exception, its base class, which would otherwise take it first.
        return Fail(out, "out of memory");
    } catch (const std::exception& e) {
        return Fail(out, e.what());
    }
    return 0;
}
