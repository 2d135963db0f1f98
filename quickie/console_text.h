// How code page 437 text reaches the console: as UTF-8 when the console
// speaks it, otherwise as the raw bytes.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace racelens::quickie {

enum class ConsoleEncoding { kCp437, kUtf8 };

// UTF-8 when the locale's character set (or the Windows console's output
// code page) is UTF-8, otherwise code page 437.
ConsoleEncoding DetectConsoleEncoding();

// Line ends as on every other system, so that the program writes the same
// bytes wherever it runs.
void WriteLineEndsAsTheyAre();

// The path separators a folder prefix may end with, the first the usual one.
extern const char kPathSeparators[];

// Appends code page 437 text to out as a console of the encoding takes it.
void AppendForConsole(std::string& out, std::string_view cp437, ConsoleEncoding encoding);

class ConsoleText {
  public:
    ConsoleText(std::ostream& out, ConsoleEncoding encoding) : out_(out), encoding_(encoding) {}

    ConsoleEncoding encoding() const { return encoding_; }
    void Write(std::string_view cp437);
    // Text that AppendForConsole made for this console's encoding.
    void WriteConverted(std::string_view text) { out_ << text; }
    void Line(std::string_view cp437) {
        Write(cp437);
        out_ << '\n';
    }
    void Flush() { out_.flush(); }
    std::ostream& stream() { return out_; }

  private:
    std::ostream& out_;
    ConsoleEncoding encoding_;
    std::string converted_;  // the last line in UTF-8, its room reused
};

}  // namespace racelens::quickie
