/*
 * Reads and replaces whole list files, keeping no state between calls. Read checks the name first
 * and then the opened descriptor, and gives a failure's reason in its result; Write leaves the
 * work to ReplacingFile. FileNames filters with the same NotAFileProblem test that Read and the
 * replacement apply.
 */
#include "ui/safe_list_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFileInfo>

#include "core/folders.h"
#include "ui/replacing_file.h"

namespace racelens::workstation {

namespace {

QString Path(const std::string& path) {
    return QString::fromLocal8Bit(path);
}

std::string Text(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

}  // namespace

ListFileRead SafeListFiles::Read(const std::string& path) {
    ListFileRead read;
    struct stat status;
    // Only a name that is not there returns the untouched result; another lstat error goes on to
    // the open, which gives the reason.
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return read;
    // From here each early return is a failure; only the end of the read sets kRead.
    read.status = ListFileRead::Status::kFailed;
    if (const std::optional<std::string> problem = NotAFileProblem(path)) {
        read.reason = *problem;
        return read;
    }
    // Not blocked by a FIFO that took the file's place since, nor led
    // elsewhere by a link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        read.reason = std::strerror(errno);
        return read;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The descriptor is asked again, since the name may have come to mean another file after the
    // first check.
    if (::fstat(fd, &status) != 0) {
        read.reason = std::strerror(errno);
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.reason = "It is not a regular file.";
        return read;
    }
    if (status.st_size > kLargestFile) {
        read.reason =
            "It is larger than a list can be (" + std::to_string(status.st_size) + " bytes).";
        return read;
    }
    // One byte more than the limit: 1048576 bytes are accepted, while a file that grew after fstat
    // fills all 1048577 and is refused.
    std::string bytes(static_cast<size_t>(kLargestFile) + 1, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.reason = std::strerror(errno);
            return read;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > static_cast<size_t>(kLargestFile)) {
        read.reason = "It is larger than a list can be.";
        return read;
    }
    bytes.resize(got);
    read.status = ListFileRead::Status::kRead;
    read.bytes = std::move(bytes);
    return read;
}

std::string SafeListFiles::Write(const std::string& path, const std::string& bytes) {
    ReplacingFile file(path);
    std::string reason = file.Create();
    // Each step runs only if the one before gave no reason; after a failure the destructor of file
    // removes the temporary file.
    if (reason.empty()) reason = file.Write(bytes);
    if (reason.empty()) reason = file.Commit();
    return reason;
}

bool SafeListFiles::Exists(const std::string& path) {
    return QFileInfo::exists(Path(path));
}

std::vector<std::string> SafeListFiles::FileNames(const std::string& folder) {
    std::vector<std::string> names;
    // Only what Read reads: no links, no devices or FIFOs.
    for (const QString& name : QDir(Path(folder)).entryList(QDir::Files | QDir::System)) {
        const std::string file = Text(name);
        if (!NotAFileProblem(folder + kFolderSeparator + file)) names.push_back(file);
    }
    return names;
}

}  // namespace racelens::workstation
