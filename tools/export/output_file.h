// The export's output file. The database is written to a temporary file in
// the output's folder and gets the output's name only when it is complete,
// so that the name never holds half a database, an existing file stays as
// it was until then, and a failed or interrupted export leaves no file
// behind (interrupt_cleanup.h removes it on a signal).
#pragma once

#include <stdexcept>
#include <string>

namespace racelens::exporter {

// A failure of the output file, its message naming the file and the reason.
class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Refuses, before anything is written, an output that is a folder or
// another file than a regular one (a device, a pipe), or one that exists
// when it is not to be replaced.
void CheckOutputName(const std::string& output, bool replace);

class OutputFile {
  public:
    // Creates an empty temporary file beside output. Throws OutputError.
    explicit OutputFile(const std::string& output);
    // Removes the temporary file unless it was committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& path() const { return output_; }
    const std::string& temporaryPath() const { return temporary_; }

    // Puts the written file on the disk and gives it the output's name; a
    // file of that name is replaced only when replace is set. Call once the
    // database on the temporary file is closed. Throws OutputError.
    void Commit(bool replace);

  private:
    void Remove();

    std::string output_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace racelens::exporter
