#include "instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "lock_name.h"
#include "platform_error.h"

namespace racelens {

namespace {

constexpr std::chrono::milliseconds kPollInterval{10};

// Closes a descriptor when it goes out of scope, unless handed on.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A lock is only as safe as its folder: in a folder that someone else can
// write, that someone can plant a file that hangs or refuses every start.
void CheckFolderIsPrivate(int fd, const std::string& folder) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw PlatformError("checking the lock folder " + folder, std::strerror(errno));
    const char* problem = nullptr;
    if (!S_ISDIR(info.st_mode))
        problem = "it is not a folder";
    else if (info.st_uid != ::getuid())
        problem = "it belongs to another user";
    else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        problem = "other users can write to it";
    if (problem != nullptr) throw PlatformError("checking the lock folder " + folder, problem);
}

// The folder of the user's locks, opened. The user's runtime folder when
// XDG_RUNTIME_DIR names one; otherwise the temporary folder is shared, and
// the locks go into a folder of the user's own there, made private.
Descriptor OpenLockFolder(std::string& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder = runtime;
        if (folder.back() != '/') folder += '/';
        Descriptor fd(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.get() < 0)
            throw PlatformError("opening the lock folder " + folder, std::strerror(errno));
        CheckFolderIsPrivate(fd.get(), folder);
        return fd;
    }
    std::error_code ignored;
    std::string temporary = std::filesystem::temp_directory_path(ignored).string();
    if (temporary.empty() || temporary[0] != '/') temporary = "/tmp";
    if (temporary.back() != '/') temporary += '/';
    folder = temporary + "racelens-" + std::to_string(::getuid()) + "/";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw PlatformError("making the lock folder " + folder, std::strerror(errno));
    // Not through a link: the folder itself must be the user's.
    Descriptor fd(OpenRetrying(folder.substr(0, folder.size() - 1).c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        throw PlatformError("opening the lock folder " + folder, error == ELOOP || error == ENOTDIR
                                                                     ? "it is not a folder"
                                                                     : std::strerror(error));
    }
    CheckFolderIsPrivate(fd.get(), folder);
    return fd;
}

// The real path of the lock folder, which names the lock's socket: the same
// however the folder is spelt, and for a folder removed and made anew.
std::string RealPathOf(const std::string& folder) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr),
                                                           &std::free);
    if (!real) throw PlatformError("finding the lock folder " + folder, std::strerror(errno));
    return real.get();
}

struct LockFile {
    Descriptor fd;
    std::string path;
    std::string socketName;
};

// The lock file, opened in its folder. Opened for reading only and never
// written: the file is a name to lock. Not through a link, and without
// waiting, so that a pipe in its place cannot hang the open; whatever is
// there must be a plain file of the user's. Close-on-exec, so that a
// program started by the holder does not keep the lock.
LockFile OpenLockFile(const std::string& name) {
    std::string folder;
    const Descriptor folderFd = OpenLockFolder(folder);
    const std::string fileName = LockFileName(name);
    const std::string path = folder + fileName;
    int raw;
    do {
        raw = ::openat(folderFd.get(), fileName.c_str(),
                       O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    } while (raw < 0 && errno == EINTR);
    if (raw < 0) throw PlatformError("opening the lock file " + path, std::strerror(errno));
    Descriptor fd(raw);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw PlatformError("checking the lock file " + path, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw PlatformError("checking the lock file " + path, "it is not a plain file");
    if (info.st_uid != ::getuid())
        throw PlatformError("checking the lock file " + path, "it belongs to another user");
    return LockFile{std::move(fd), path, LockSocketName(RealPathOf(folder), name)};
}

// An abstract socket address: no file, gone with the last descriptor.
struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

SocketAddress AbstractAddress(const std::string& name) {
    SocketAddress socket;
    socket.address.sun_family = AF_UNIX;
    // The first byte stays 0, which makes the address abstract.
    if (name.size() >= sizeof socket.address.sun_path)
        throw PlatformError("naming the lock socket @" + name, "the name is too long");
    std::memcpy(socket.address.sun_path + 1, name.data(), name.size());
    socket.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return socket;
}

Descriptor MakeSocket(const std::string& name) {
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        throw PlatformError("making the lock socket @" + name, std::strerror(errno));
    return socket;
}

// The holder's socket, bound to the lock's name; -1 when something has the
// name already.
int BindLockName(const std::string& name) {
    const SocketAddress address = AbstractAddress(name);
    Descriptor socket = MakeSocket(name);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) !=
        0) {
        if (errno == EADDRINUSE) return -1;
        throw PlatformError("binding the lock socket @" + name, std::strerror(errno));
    }
    // Listening lets a starter ask whose socket it is; nobody is accepted.
    if (::listen(socket.get(), SOMAXCONN) != 0)
        throw PlatformError("listening on the lock socket @" + name, std::strerror(errno));
    return socket.release();
}

// Whether the name is bound by a holder of this user's. A holder listens,
// so a connection is queued at once, never waited for and never accepted,
// and the kernel tells whose the listener is. Any other user can bind any
// name: a socket of another user's, or one that does not listen, is no
// holder and keeps the lock from nobody. A listener whose queue is full
// cannot be asked, and is taken for a holder with many refused starts.
bool NameHeldByTheUser(const std::string& name) {
    const SocketAddress address = AbstractAddress(name);
    const Descriptor probe = MakeSocket(name);
    if (::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address.address),
                  address.length) != 0)
        return errno == EAGAIN;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(probe.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        throw PlatformError("asking who holds the lock socket @" + name, std::strerror(errno));
    return peer.uid == ::getuid();
}

}  // namespace

namespace {

// Whether the open lock file is still the file of its name: one removed
// (and perhaps made anew by another starter) while this one waited is
// nobody's lock any more.
bool StillNamedBy(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    if (::fstat(fd, &open) != 0 || ::lstat(path.c_str(), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

bool SingleInstanceLock::Acquire(std::chrono::milliseconds timeout) {
    if (held_) return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Asked once: every question stays in the holder's queue.
    std::optional<bool> nameHeldByTheUser;
    std::optional<LockFile> file;
    for (;;) {
        if (!file) file.emplace(OpenLockFile(name_));
        if (::flock(file->fd.get(), LOCK_EX | LOCK_NB) == 0) {
            if (!StillNamedBy(file->fd.get(), file->path)) {
                // Taken on a file that has lost its name: take the name's.
                file.reset();
                continue;
            }
            const int socket = BindLockName(file->socketName);
            if (socket < 0 && !nameHeldByTheUser)
                nameHeldByTheUser = NameHeldByTheUser(file->socketName);
            if (socket >= 0 || !*nameHeldByTheUser) {
                fd_ = file->fd.release();
                socket_ = socket;
                held_ = true;
                return true;
            }
            // The holder runs although its file was removed: this one is
            // the file made anew, which stays for the holders to come.
            file.reset();
        } else {
            const int error = errno;
            if (error == EINTR) continue;
            if (error != EWOULDBLOCK)
                throw PlatformError("locking " + file->path, std::strerror(error));
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kPollInterval, deadline - now));
    }
    return false;
}

void SingleInstanceLock::Release() {
    if (fd_ < 0) return;
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    // Closing drops the flock; the file stays, so that a process that has
    // just opened it locks the same file as everyone after it.
    ::close(fd_);
    fd_ = -1;
    held_ = false;
}

}  // namespace racelens
