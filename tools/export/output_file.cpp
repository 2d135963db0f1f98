#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "interrupt_cleanup.h"

namespace racelens::exporter {

namespace {

namespace fs = std::filesystem;

std::string ExistsText(const std::string& output) {
    return output + " already exists (--force replaces it)";
}

std::string Reason(int error) {
    return std::strerror(error);
}

std::string FolderOf(const std::string& output) {
    const fs::path folder = fs::path(output).parent_path();
    return folder.empty() ? "." : folder.string();
}

// What a new file of the user's gets: read and write as the umask allows.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Renames without replacing a file that is there; false with errno set.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a hard link refuses an existing
    // name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// The rename outlives a crash only once its folder is on the disk; a
// folder that cannot be synced still holds the complete file.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void CheckOutputName(const std::string& output, bool replace) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(output, error);
    if (!fs::exists(status)) return;
    // A link is judged by what it leads to: a device or a pipe there is
    // nobody's database, and --force must not put one in its place.
    const fs::file_status target = fs::status(output, error);
    if (fs::is_directory(target)) throw OutputError(output + " is a folder");
    if (fs::exists(target) && !fs::is_regular_file(target))
        throw OutputError(output + " is not a regular file");
    if (!replace) throw OutputError(ExistsText(output));
}

OutputFile::OutputFile(const std::string& output) : output_(output) {
    std::vector<char> name(output.begin(), output.end());
    const char suffix[] = ".part-XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    // Created and registered before an interrupt can come between.
    InterruptGuard guard;
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        throw OutputError("cannot create a temporary file in " + FolderOf(output) + ": " +
                          Reason(errno));
    }
    temporary_ = name.data();
    int error = 0;
    if (!RemoveOnInterrupt(temporary_)) {
        error = ENAMETOOLONG;
    } else if (::fchmod(fd_, NewFileMode()) != 0) {
        error = errno;
    }
    if (error != 0) {
        Remove();
        throw OutputError("cannot create " + temporary_ + ": " + Reason(error));
    }
}

OutputFile::~OutputFile() {
    if (!committed_) Remove();
}

void OutputFile::Remove() {
    InterruptGuard guard;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
    ForgetOnInterrupt();
}

void OutputFile::Commit(bool replace) {
    int error = ::fsync(fd_) == 0 ? 0 : errno;
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error != 0) throw OutputError("cannot write " + output_ + ": " + Reason(error));
    {
        InterruptGuard guard;
        const bool renamed = replace ? ::rename(temporary_.c_str(), output_.c_str()) == 0
                                     : RenameNoReplace(temporary_, output_);
        if (!renamed) {
            error = errno;
            if (error == EEXIST) throw OutputError(ExistsText(output_));
            throw OutputError("cannot write " + output_ + ": " + Reason(error));
        }
        committed_ = true;
        ForgetOnInterrupt();
    }
    SyncFolder(FolderOf(output_));
}

}  // namespace racelens::exporter
