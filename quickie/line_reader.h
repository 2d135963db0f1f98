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
    // The same for a line whose end is already in the stream buffer, without
    // reading more: false, and line left alone, when the buffer ends first.
    // What it read of a line cut by the buffer's end stays for Next.
    bool NextAtHand(std::string& line);
    // Input is at hand: the stream buffer holds characters, or part of a
    // line was read and not yet given.
    bool AtHand() const;

  private:
    // Reads characters into the line begun; true at its end. With atHand,
    // only while the stream buffer holds characters.
    bool Continue(bool atHand);
    // Gives the line read and starts the next; false when it has no character.
    bool Take(std::string& line);

    std::streambuf& in_;
    size_t kept_;
    // The line being read: its characters kept so far, whether it has any
    // character yet, and the carriage returns seen but not yet kept (they
    // belong to the line only when something other than its end follows).
    std::string line_;
    bool any_ = false;
    size_t returns_ = 0;
};

}  // namespace racelens::quickie
