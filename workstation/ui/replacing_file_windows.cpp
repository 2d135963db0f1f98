// The Windows form of a replacing file: the C runtime's descriptors for the
// writer, and the system's own replace-by-rename, written through.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "ui/replacing_file.h"
#include "windows_message.h"

namespace racelens::workstation {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

}  // namespace

std::optional<std::string> NotAFileProblem(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return "It is a link, not a file.";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "It is a folder, not a file.";
    if (attributes & FILE_ATTRIBUTE_DEVICE) return "It is not a regular file.";
    return std::nullopt;
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
    if (!committed_) Remove();
}

void ReplacingFile::Remove() {
    if (fd_ >= 0) ::_close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::_unlink(temporary_.c_str());
    temporary_.clear();
}

std::string ReplacingFile::Create() {
    if (const std::optional<std::string> problem = NotAFileProblem(target_)) return *problem;
    // A name of this process's that no other file has.
    const std::string stem = target_ + ".new-" + std::to_string(GetCurrentProcessId()) + "-";
    for (int n = 0; n < 100; ++n) {
        const std::string name = stem + std::to_string(n);
        fd_ = ::_open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                      _S_IREAD | _S_IWRITE);
        if (fd_ >= 0) {
            temporary_ = name;
            return {};
        }
        if (errno != EEXIST) return Reason(errno);
    }
    return Reason(EEXIST);
}

std::string ReplacingFile::Write(const std::string& bytes) {
    const char* next = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const unsigned chunk = left > 1u << 30 ? 1u << 30 : static_cast<unsigned>(left);
        const int written = ::_write(fd_, next, chunk);
        if (written <= 0) return Reason(written < 0 ? errno : ENOSPC);
        next += written;
        left -= static_cast<size_t>(written);
    }
    return {};
}

std::string ReplacingFile::Commit() {
    if (fd_ < 0) return "The file was not created.";
    // A full disk can show only here, when the system writes its cache out.
    int error = ::_commit(fd_) == 0 ? 0 : errno;
    if (::_close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error != 0) return Reason(error);
    // What took the target's place while the file was written is left too.
    if (const std::optional<std::string> problem = NotAFileProblem(target_)) return *problem;
    if (!MoveFileExA(temporary_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return racelens::WindowsMessage(GetLastError());
    committed_ = true;
    return {};
}

}  // namespace racelens::workstation
