// How code page 437 text reaches the console: as UTF-8 when the console
// speaks it, otherwise as the raw bytes.
#pragma once

#include <ostream>
#include <string_view>

namespace racelens::quickie {

enum class ConsoleEncoding { kCp437, kUtf8 };

// UTF-8 when the locale's character set (or the Windows console's output
// code page) is UTF-8, otherwise code page 437.
ConsoleEncoding DetectConsoleEncoding();

class ConsoleText {
  public:
    ConsoleText(std::ostream& out, ConsoleEncoding encoding) : out_(out), encoding_(encoding) {}

    void Write(std::string_view cp437);
    void Line(std::string_view cp437) {
        Write(cp437);
        out_ << '\n';
    }
    void Flush() { out_.flush(); }
    std::ostream& stream() { return out_; }

  private:
    std::ostream& out_;
    ConsoleEncoding encoding_;
};

}  // namespace racelens::quickie
