// The lines typed at the console tool's prompt. Only the first characters of
// a line that a name can use are kept; the rest are skipped as they arrive,
// so that a line of any length costs the same memory. The carriage returns
// that end a line are not part of it.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace racelens::quickie {

class LineReader {
  public:
    LineReader(std::streambuf& in, size_t kept) : in_(in), kept_(kept) {}

    // The next line, its first kept characters, into line; false at the end
    // of input. Whatever the stream buffer throws on a failed read passes on.
    bool Next(std::string& line);

  private:
    std::streambuf& in_;
    size_t kept_;
};

}  // namespace racelens::quickie
