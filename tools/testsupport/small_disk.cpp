/*
 * Gives the calling process a small tmpfs of its own and fills it until writes fail for lack of
 * space. Mounting first moves the process into a private mount namespace, which it does not leave
 * again, even when a later step fails. Each step hands back a reason on failure and nullopt on
 * success.
 */
#include "small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace racelens::testing {

namespace {

// Flushing before the check brings out write errors; a file that did not open also gives false.
bool WriteText(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}

// A mount namespace of this process: root has one at once; another user
// first becomes root of a user namespace of its own.
std::optional<std::string> OwnMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0) return std::nullopt;
    // Read before unshare, because in a new user namespace the ids show as unmapped until the maps
    // are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("no mount namespace: ") + std::strerror(errno);
    // The kernel wants setgroups denied before an unprivileged process may write gid_map. Each id
    // maps to itself: user 1000 writes "1000 1000 1".
    if (!WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
        return std::string("no user mapping in the user namespace");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MountSmallDisk(const std::string& folder, size_t bytes) {
    if (std::optional<std::string> problem = OwnMountNamespace()) return problem;
    // Mounts made here stay here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    // bytes must not be 0, which tmpfs takes as no limit.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return std::nullopt;
}

std::optional<std::string> FillDisk(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("cannot create ") + path + ": " + std::strerror(errno);
    const std::string block(4096, 'F');
    int error = 0;
    for (;;) {
        const ssize_t written = ::write(fd, block.data(), block.size());
        if (written < 0) {
            // Kept at once, since the writes and the close below can change errno.
            error = errno;
            break;
        }
    }
    // Single bytes fill the last part of a page.
    while (::write(fd, "F", 1) == 1) {
    }
    ::close(fd);
    // Only ENOSPC counts as full. The file stays, as removing it would free the space.
    if (error != ENOSPC) return std::string("the disk did not fill: ") + std::strerror(error);
    return std::nullopt;
}

}  // namespace racelens::testing
