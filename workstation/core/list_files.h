// The files the workstation writes itself: the horse history list and the
// named lists beside it in the resources folder. Each is read and written
// whole; a write never leaves a half-written file in place of the old one.
// The running program writes through the window toolkit's safe file; tests
// may use the same or a recorder.
#pragma once

#include <string>
#include <vector>

namespace racelens::workstation {

struct ListFileRead {
    enum class Status { kRead, kMissing, kFailed };
    Status status = Status::kMissing;
    std::string bytes;   // kRead: the whole file
    std::string reason;  // kFailed: the operating system's reason
};

class ListFiles {
  public:
    virtual ~ListFiles() = default;
    virtual ListFileRead Read(const std::string& path) = 0;
    // Writes bytes as the file's whole content: into a new file beside the
    // old one, which replaces it in one step once everything is written.
    // Empty on success, otherwise the operating system's reason; the old
    // file is then as it was.
    virtual std::string Write(const std::string& path, const std::string& bytes) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // The names (no folder) of the plain files in folder.
    virtual std::vector<std::string> FileNames(const std::string& folder) = 0;
};

}  // namespace racelens::workstation
