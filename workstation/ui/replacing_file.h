// A file written under a temporary name beside the one it replaces, which
// takes that name in one step only once it is whole and on the disk: a
// full disk, a failed write, a kill or a crash leaves the old file as it
// was and no temporary file behind. Whoever writes the temporary file (the
// list files themselves, a printer into a PDF) checks what it wrote; this
// unit checks the rest and names the reason of any failure.
//
// The target is replaced only when it is a regular file or missing: a link
// is never followed (its target in another folder would be replaced) and a
// device or a FIFO is never written over.
#pragma once

#include <optional>
#include <string>

namespace racelens::workstation {

// Why path cannot be replaced as a file of its own: "It is a link, not a
// file.", "It is a folder, not a file.", "It is not a regular file."; nothing
// when it is a regular file or is not there.
std::optional<std::string> NotAFileProblem(const std::string& path);

class ReplacingFile {
  public:
    // Nothing is created yet.
    explicit ReplacingFile(std::string target);
    // Removes the temporary file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the empty temporary file beside the target, with the old
    // file's permissions (a new file's where there is none). Empty on
    // success, otherwise the reason.
    std::string Create();
    const std::string& temporaryPath() const { return temporary_; }
    // The open temporary file, for a writer of its own; -1 before Create.
    int descriptor() const { return fd_; }

    // Writes all of bytes at the end of the temporary file; the reason when
    // the system wrote less (a full disk).
    std::string Write(const std::string& bytes);
    // Puts the temporary file on the disk and gives it the target's name.
    // Empty on success, otherwise the reason; the old file is then whole.
    std::string Commit();

  private:
    void Remove();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace racelens::workstation
