#include "instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "lock_name.h"
#include "platform_error.h"

namespace racelens {

namespace {

constexpr std::chrono::milliseconds kPollInterval{10};

// The user's runtime folder is private to the user. The temporary folder is
// shared, so there the file name carries the user's number: another user's
// lock of the same name is no lock of ours.
std::string LockFilePath(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return std::string(runtime) + "/" + LockFileName(name);
    std::error_code ignored;
    std::string folder = std::filesystem::temp_directory_path(ignored).string();
    if (folder.empty()) folder = "/tmp";
    return folder + "/" + std::to_string(getuid()) + "-" + LockFileName(name);
}

}  // namespace

bool SingleInstanceLock::Acquire(std::chrono::milliseconds timeout) {
    if (held_) return true;
    const std::string path = LockFilePath(name_);
    // Opened for reading only and never written: the file is a name to lock,
    // and a file planted under that name can be locked but not harmed.
    // Close-on-exec, so a program started by the holder does not keep the lock.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw PlatformError("opening the lock file " + path, std::strerror(errno));

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            held_ = true;
            return true;
        }
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK) {
            ::close(fd);
            throw PlatformError("locking " + path, std::strerror(error));
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kPollInterval, deadline - now));
    }
    ::close(fd);
    return false;
}

void SingleInstanceLock::Release() {
    if (fd_ < 0) return;
    // Closing drops the flock; the file stays, so that a process that has
    // just opened it locks the same file as everyone after it.
    ::close(fd_);
    fd_ = -1;
    held_ = false;
}

}  // namespace racelens
