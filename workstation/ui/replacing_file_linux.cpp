#include "ui/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace racelens::workstation {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What a new file of the user's gets: read and write as the umask allows.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> NotAFileProblem(const std::string& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
    if (S_ISLNK(status.st_mode)) return "It is a link, not a file.";
    if (S_ISDIR(status.st_mode)) return "It is a folder, not a file.";
    if (!S_ISREG(status.st_mode)) return "It is not a regular file.";
    return std::nullopt;
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
    if (!committed_) Remove();
}

void ReplacingFile::Remove() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

std::string ReplacingFile::Create() {
    if (const std::optional<std::string> problem = NotAFileProblem(target_)) return *problem;
    std::vector<char> name(target_.begin(), target_.end());
    const char suffix[] = ".new-XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) return Reason(errno);
    temporary_ = name.data();
    struct stat old;
    const mode_t mode = ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd_, mode) != 0) {
        const int error = errno;
        Remove();
        return Reason(error);
    }
    return {};
}

std::string ReplacingFile::Write(const std::string& bytes) {
    const char* next = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Reason(written < 0 ? errno : ENOSPC);
        next += written;
        left -= static_cast<size_t>(written);
    }
    return {};
}

std::string ReplacingFile::Commit() {
    if (fd_ < 0) return "The file was not created.";
    // A full disk can show only here, when the system writes its cache out.
    int error = ::fsync(fd_) == 0 ? 0 : errno;
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error != 0) return Reason(error);
    // What took the target's place while the file was written is left too.
    if (const std::optional<std::string> problem = NotAFileProblem(target_)) return *problem;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Reason(errno);
    committed_ = true;
    // The rename outlives a crash once the folder is on the disk; a folder
    // that cannot be synced still holds the whole file.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

}  // namespace racelens::workstation
