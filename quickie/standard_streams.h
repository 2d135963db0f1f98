// Standard input and output as the console tool reads and writes them: each
// a stream buffer over the C library's stream that says why a read or write
// failed, so that a failed write never passes for success and a failed read
// never passes for the end of input.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace racelens::quickie {

// Whether file is a terminal (a console), where a person types.
bool IsTerminal(std::FILE* file);

// A read of standard input failed; what() is the system's reason.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A write of standard output failed; what() is the system's reason.
class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads file in blocks; a failed read throws InputError.
class StandardInput : public std::streambuf {
  public:
    explicit StandardInput(std::FILE* file);

  protected:
    int_type underflow() override;

  private:
    std::FILE* file_;
    std::vector<char> buffer_;
};

// Writes file in blocks; a failed write throws OutputError, and so does
// every write after it. A stream over it passes the error on when its
// exceptions include badbit.
class StandardOutput : public std::streambuf {
  public:
    explicit StandardOutput(std::FILE* file);
    // What is still held is written, failures unreported: flush first.
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    // Writes out what the buffer holds.
    void Drain();
    void Write(const char* bytes, size_t size);

    std::FILE* file_;
    std::vector<char> buffer_;
    std::string failure_;  // the reason of the first failed write
};

}  // namespace racelens::quickie
