// A named lock held by at most one process of the user at a time: the
// workstation and the launcher each refuse to run a second copy with it.
//   Windows: a named mutex, waited on with a time-out.
//   Elsewhere: a lock file named after the lock in the user's runtime folder
//   (XDG_RUNTIME_DIR; without one, "racelens-UID" in the temporary folder,
//   made private to the user), held with flock and polled until the
//   time-out. A folder or lock file that another user could have planted
//   (not the user's, writable by others, not a plain file) is refused.
//   Linux: the holder also binds an abstract socket named after the lock
//   folder and the lock, which nobody can remove as one can remove the
//   file: a second start that finds the file gone (and makes it anew) is
//   still refused while the holder runs.
// The lock is held until the object goes (or the process ends).
#pragma once

#include <chrono>
#include <string>

namespace racelens {

class SingleInstanceLock {
  public:
    explicit SingleInstanceLock(std::string name) : name_(std::move(name)) {}
    ~SingleInstanceLock() { Release(); }
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Waits at most timeout for the lock; true when this object holds it
    // now, false when another holder kept it all that time. A lock whose
    // holder ended without letting go passes to the next one. Throws
    // PlatformError when the lock cannot be made or waited on at all.
    // On Windows the mutex belongs to the thread: a second object in the
    // same thread gets it too, one in another thread or process does not.
    bool Acquire(std::chrono::milliseconds timeout);
    void Release();

    bool held() const { return held_; }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    bool held_ = false;
#ifdef _WIN32
    void* mutex_ = nullptr;
#else
    int fd_ = -1;
    int socket_ = -1;
#endif
};

}  // namespace racelens
